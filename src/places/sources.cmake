# The world gazetteer: the reading of data/world_places.tsv.gz, the indexed
# file the build makes of it (tools/make_places_index.cpp) and the program
# maps, and the matching of typed place names. The indexed file is written
# beside the built program, where the program looks for it first, and
# installed to share/quorvale.
quorvale_library(places find_places.cpp fold_name.cpp gazetteer_file.cpp gazetteer_places.cpp
    nearest_places.cpp place_index.cpp shipped_gazetteer.cpp)
target_link_libraries(quorvale_places PRIVATE ZLIB::ZLIB)

file(RELATIVE_PATH QUORVALE_PLACES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/quorvale)
target_compile_definitions(quorvale_places PRIVATE
    QUORVALE_PLACES_DIR="${QUORVALE_PLACES_FROM_BIN}")

set(QUORVALE_PLACES_FILE ${PROJECT_SOURCE_DIR}/data/world_places.tsv.gz)
set(QUORVALE_PLACES_INDEX ${CMAKE_BINARY_DIR}/world_places.idx)
add_executable(quorvale_make_places_index ${PROJECT_SOURCE_DIR}/tools/make_places_index.cpp)
target_link_libraries(quorvale_make_places_index PRIVATE quorvale_places)
add_custom_command(OUTPUT ${QUORVALE_PLACES_INDEX}
    COMMAND quorvale_make_places_index ${QUORVALE_PLACES_FILE} ${QUORVALE_PLACES_INDEX}
    DEPENDS quorvale_make_places_index ${QUORVALE_PLACES_FILE}
    COMMENT "Indexing the world places beside the program")
add_custom_target(quorvale_places_file ALL DEPENDS ${QUORVALE_PLACES_INDEX})

install(FILES ${QUORVALE_PLACES_INDEX} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvale)
