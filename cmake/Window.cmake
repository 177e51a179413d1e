# The picture of the screen and the window that shows it.
#
# The renderer (src/platform/render/) is plain C++ and stays in the core. The
# PNG snapshots belong to the headless runner, whose sources the core's glob
# also takes in, so both get libpng.
find_package(PNG REQUIRED)
target_link_libraries(quorvale_core PUBLIC PNG::PNG)
target_link_libraries(quorvale_headless PUBLIC PNG::PNG)

# The SDL2 window, as a module (quorvale-window.so) that the program opens
# only when the window is wanted: SDL2 brings some fifty shared libraries,
# whose loading at every start doubled a headless start's time and its
# resident memory. The program itself links no SDL.
#   quorvale_window_objects  the window frontend, position independent
#   quorvale_window_program  the program's own code once more, position
#                            independent, for the module
#   quorvale_window_module   the module: both, and the C entry point
#   quorvale_window          the frontend as a static library, for the tests
#   quorvale_window_loader   in the program: finds and opens the module
# The core's recursive glob would compile the window's files too, without
# SDL: they are taken out of it.
find_package(SDL2 REQUIRED)
include(GNUInstallDirs)
get_target_property(QUORVALE_CORE_SOURCES quorvale_core SOURCES)
list(FILTER QUORVALE_CORE_SOURCES EXCLUDE REGEX "/src/platform/window/")
set_target_properties(quorvale_core PROPERTIES SOURCES "${QUORVALE_CORE_SOURCES}")

set(QUORVALE_WINDOW_DIR ${PROJECT_SOURCE_DIR}/src/platform/window)
file(GLOB QUORVALE_WINDOW_SOURCES CONFIGURE_DEPENDS ${QUORVALE_WINDOW_DIR}/*.cpp)
list(REMOVE_ITEM QUORVALE_WINDOW_SOURCES
    ${QUORVALE_WINDOW_DIR}/load_window.cpp ${QUORVALE_WINDOW_DIR}/window_module.cpp)

# Only the entry point leaves the module: its copy of the program never meets
# the program's own symbols.
set(QUORVALE_MODULE_CODE POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

add_library(quorvale_window_objects OBJECT ${QUORVALE_WINDOW_SOURCES})
set_target_properties(quorvale_window_objects PROPERTIES ${QUORVALE_MODULE_CODE})
target_include_directories(quorvale_window_objects PRIVATE
    $<TARGET_PROPERTY:quorvale_core,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(quorvale_window_objects PRIVATE SDL2::SDL2)

# A static library: the module takes in only what the window's program uses.
# Neither the headless runner nor the terminal is among it.
set(QUORVALE_WINDOW_PROGRAM_SOURCES ${QUORVALE_CORE_SOURCES})
list(FILTER QUORVALE_WINDOW_PROGRAM_SOURCES EXCLUDE REGEX "/src/platform/(headless|terminal)/")
add_library(quorvale_window_program STATIC ${QUORVALE_WINDOW_PROGRAM_SOURCES})
set_target_properties(quorvale_window_program PROPERTIES ${QUORVALE_MODULE_CODE})
target_include_directories(quorvale_window_program PUBLIC
    $<TARGET_PROPERTY:quorvale_core,INTERFACE_INCLUDE_DIRECTORIES>)

add_library(quorvale_window_module MODULE
    ${QUORVALE_WINDOW_DIR}/window_module.cpp $<TARGET_OBJECTS:quorvale_window_objects>)
set_target_properties(quorvale_window_module PROPERTIES ${QUORVALE_MODULE_CODE}
    OUTPUT_NAME quorvale-window PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})  # beside the program
target_link_libraries(quorvale_window_module PRIVATE quorvale_window_program SDL2::SDL2)
target_link_options(quorvale_window_module PRIVATE -Wl,--exclude-libs,ALL)
# Everything the module calls is in it or in the libraries it names. A
# sanitizer's runtime may be the program's alone, so the check is left out there.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(quorvale_window_module PRIVATE -Wl,--no-undefined)
endif()

add_library(quorvale_window STATIC $<TARGET_OBJECTS:quorvale_window_objects>)
target_link_libraries(quorvale_window PUBLIC quorvale_headless SDL2::SDL2)

# Where an install puts the module, and the same from the program's bin directory.
set(QUORVALE_WINDOW_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/quorvale)
file(RELATIVE_PATH QUORVALE_WINDOW_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_LIBDIR}/quorvale)
add_library(quorvale_window_loader STATIC ${QUORVALE_WINDOW_DIR}/load_window.cpp)
target_link_libraries(quorvale_window_loader PUBLIC quorvale_core PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(quorvale_window_loader PRIVATE
    QUORVALE_WINDOW_MODULE_DIR="${QUORVALE_WINDOW_MODULE_FROM_BIN}")
# Building the program builds the module it opens.
add_dependencies(quorvale_window_loader quorvale_window_module)

list(APPEND QUORVALE_FRONTEND_LIBS quorvale_window_loader)
list(APPEND QUORVALE_FRONTEND_DEFS QUORVALE_HAVE_WINDOW)
list(APPEND QUORVALE_TEST_FRONTEND_LIBS quorvale_window quorvale_window_loader)
