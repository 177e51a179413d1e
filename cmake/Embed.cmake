# Data files built into the program: the shipped CITY_LOC.DAT, so that the
# binary alone can set up a data directory. Included from
# src/locations/sources.cmake, whose library takes in the generated file;
# QUORVALE_GENERATED_DIR comes from cmake/Fonts.cmake.
add_executable(quorvale_embed_file ${PROJECT_SOURCE_DIR}/tools/embed_file.cpp)

add_custom_command(
    OUTPUT ${QUORVALE_GENERATED_DIR}/shipped_city_file.cpp
    COMMAND quorvale_embed_file ${QUORVALE_GENERATED_DIR}/shipped_city_file.cpp
        ${PROJECT_SOURCE_DIR}/data/CITY_LOC.DAT locations/shipped_city_file.h shippedCityFile
    DEPENDS quorvale_embed_file ${PROJECT_SOURCE_DIR}/data/CITY_LOC.DAT
    COMMENT "Building CITY_LOC.DAT into the program"
    VERBATIM)
