# The frontends beyond the headless runner. Each one appends its library to
# QUORVALE_FRONTEND_LIBS, its compile definition to QUORVALE_FRONTEND_DEFS and
# what its tests need to QUORVALE_TEST_FRONTEND_LIBS.

# The terminal: escape sequences written by the program itself; ncursesw
# only for the terminfo entry, zlib for the chart's pictures.
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
find_package(ZLIB REQUIRED)  # the kitty terminal's pictures are sent compressed
file(GLOB QUORVALE_TERMINAL_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/platform/terminal/*.cpp)
add_library(quorvale_terminal STATIC ${QUORVALE_TERMINAL_SOURCES})
target_link_libraries(quorvale_terminal PUBLIC quorvale_core PRIVATE PkgConfig::NCURSESW ZLIB::ZLIB)
list(APPEND QUORVALE_FRONTEND_LIBS quorvale_terminal)
list(APPEND QUORVALE_FRONTEND_DEFS QUORVALE_HAVE_TERMINAL)
list(APPEND QUORVALE_TEST_FRONTEND_LIBS quorvale_terminal)
