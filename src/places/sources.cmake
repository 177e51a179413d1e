# The world gazetteer: the reading of data/world_places.tsv.gz and the
# matching of typed place names. The file is copied beside the built program,
# where the program looks for it first, and installed to share/quorvale.
quorvale_library(places find_places.cpp fold_name.cpp gazetteer_file.cpp gazetteer_places.cpp
    shipped_gazetteer.cpp)
target_link_libraries(quorvale_places PRIVATE ZLIB::ZLIB)

file(RELATIVE_PATH QUORVALE_PLACES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/quorvale)
target_compile_definitions(quorvale_places PRIVATE
    QUORVALE_PLACES_DIR="${QUORVALE_PLACES_FROM_BIN}")

set(QUORVALE_PLACES_FILE ${PROJECT_SOURCE_DIR}/data/world_places.tsv.gz)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/world_places.tsv.gz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORVALE_PLACES_FILE}
        ${CMAKE_BINARY_DIR}/world_places.tsv.gz
    DEPENDS ${QUORVALE_PLACES_FILE}
    COMMENT "Copying the world places beside the program")
add_custom_target(quorvale_places_file ALL DEPENDS ${CMAKE_BINARY_DIR}/world_places.tsv.gz)
add_dependencies(quorvale_places quorvale_places_file)

install(FILES ${QUORVALE_PLACES_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvale)
