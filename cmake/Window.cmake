# The SDL2 window, as a module (quorvale-window.so) that the program opens
# only when the window is wanted: SDL2 brings some fifty shared libraries,
# whose loading at every start doubled a headless start's time and its
# resident memory. The program itself links no SDL.
#   quorvale_window_objects  the window frontend (src/platform/window/)
#   quorvale_window_program  the program's own code once more, position
#                            independent, for the module
#   quorvale_window_module   the module: both, and its entry (src/app/)
# The program finds and opens the module in src/app/load_window.cpp.
# Included from src/app/sources.cmake.

# A static library: the module takes in only what the window's program uses.
get_property(QUORVALE_WINDOW_PROGRAM_SOURCES GLOBAL PROPERTY QUORVALE_WINDOW_PROGRAM_SOURCES)
add_library(quorvale_window_program STATIC ${QUORVALE_WINDOW_PROGRAM_SOURCES})
set_target_properties(quorvale_window_program PROPERTIES ${QUORVALE_MODULE_CODE})
target_include_directories(quorvale_window_program PUBLIC ${PROJECT_SOURCE_DIR}/src)

# Only the entry point leaves the module: its copy of the program never meets
# the program's own symbols.
add_library(quorvale_window_module MODULE
    ${PROJECT_SOURCE_DIR}/src/app/window_module.cpp ${PROJECT_SOURCE_DIR}/src/app/run_window.cpp
    ${PROJECT_SOURCE_DIR}/src/app/program_session.cpp ${PROJECT_SOURCE_DIR}/src/app/run_report.cpp
    $<TARGET_OBJECTS:quorvale_window_objects>)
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

# Where an install puts the module, and the same from the program's bin directory.
set(QUORVALE_WINDOW_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/quorvale)
file(RELATIVE_PATH QUORVALE_WINDOW_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_LIBDIR}/quorvale)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/load_window.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS QUORVALE_WINDOW_MODULE_DIR="${QUORVALE_WINDOW_MODULE_FROM_BIN}")
# Building the program builds the module it opens.
add_dependencies(quorvale_app quorvale_window_module)
