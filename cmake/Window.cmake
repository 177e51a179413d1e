# The picture of the screen and the window that shows it.
#
# The renderer (src/platform/render/) is plain C++ and stays in the core. The
# PNG snapshots belong to the headless runner, whose sources the core's glob
# also takes in, so both get libpng.
find_package(PNG REQUIRED)
target_link_libraries(quorvale_core PUBLIC PNG::PNG)
target_link_libraries(quorvale_headless PUBLIC PNG::PNG)

# The SDL2 window. The core's recursive glob would compile these files too,
# without SDL: they are taken out of it and built on their own.
find_package(SDL2 REQUIRED)
get_target_property(QUORVALE_CORE_SOURCES quorvale_core SOURCES)
list(FILTER QUORVALE_CORE_SOURCES EXCLUDE REGEX "/src/platform/window/")
set_target_properties(quorvale_core PROPERTIES SOURCES "${QUORVALE_CORE_SOURCES}")
file(GLOB QUORVALE_WINDOW_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/platform/window/*.cpp)
add_library(quorvale_window STATIC ${QUORVALE_WINDOW_SOURCES})
target_link_libraries(quorvale_window PUBLIC quorvale_headless SDL2::SDL2)
list(APPEND QUORVALE_FRONTEND_LIBS quorvale_window)
list(APPEND QUORVALE_FRONTEND_DEFS QUORVALE_HAVE_WINDOW)
list(APPEND QUORVALE_TEST_FRONTEND_LIBS quorvale_window)
