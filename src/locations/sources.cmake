# LOCFILE.DAT, CITY_LOC.DAT, the city list and the location editor.
include(${PROJECT_SOURCE_DIR}/cmake/Embed.cmake)
quorvale_library(locations IN_WINDOW_MODULE
    city_file.cpp city_list.cpp location_editor.cpp location_file.cpp
    ${QUORVALE_GENERATED_DIR}/shipped_city_file.cpp)
target_link_libraries(quorvale_locations PUBLIC quorvale_console)
