# The PC fonts, built into the program so that it needs no font file when it
# runs. The chart's 8 x 8 glyphs come from the VGA console font of Debian's
# console-setup-linux, looked up through its Unicode table (a second font of
# the same design fills in the PC symbols the first lacks); the text screen's
# 8 x 16 glyphs from console-data's font, whose 256 glyphs stand in code page
# 437 order. Included from src/platform/sources.cmake; the platform library
# takes in the generated ${QUORVALE_GENERATED_DIR}/fonts.cpp.
set(QUORVALE_FONT_DIRS /usr/share/consolefonts /usr/share/kbd/consolefonts)
find_file(QUORVALE_CHART_FONT Lat15-VGA8.psf.gz PATHS ${QUORVALE_FONT_DIRS} NO_DEFAULT_PATH
    DOC "8 x 8 PSF font with a Unicode table for the chart's text")
find_file(QUORVALE_CHART_FALLBACK_FONT Uni2-VGA8.psf.gz PATHS ${QUORVALE_FONT_DIRS} NO_DEFAULT_PATH
    DOC "8 x 8 PSF font of the same design for the PC symbols the chart font lacks")
find_file(QUORVALE_TEXT_FONT default8x16.psf.gz PATHS ${QUORVALE_FONT_DIRS} NO_DEFAULT_PATH
    DOC "8 x 16 PSF font in code page 437 order for the text screen")
if(NOT QUORVALE_CHART_FONT OR NOT QUORVALE_CHART_FALLBACK_FONT)
    message(FATAL_ERROR "Lat15-VGA8.psf.gz and Uni2-VGA8.psf.gz not found: install the Debian "
        "package console-setup-linux, or set QUORVALE_CHART_FONT and QUORVALE_CHART_FALLBACK_FONT")
endif()
if(NOT QUORVALE_TEXT_FONT)
    message(FATAL_ERROR "default8x16.psf.gz not found: install the Debian package console-data, "
        "or set QUORVALE_TEXT_FONT")
endif()

add_executable(quorvale_make_font_source
    ${PROJECT_SOURCE_DIR}/tools/make_font_source.cpp ${PROJECT_SOURCE_DIR}/src/platform/cp437.cpp)
target_include_directories(quorvale_make_font_source PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvale_make_font_source PRIVATE ZLIB::ZLIB)

set(QUORVALE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${QUORVALE_GENERATED_DIR})
add_custom_command(
    OUTPUT ${QUORVALE_GENERATED_DIR}/fonts.cpp
    COMMAND quorvale_make_font_source ${QUORVALE_GENERATED_DIR}/fonts.cpp
        ${QUORVALE_TEXT_FONT} ${QUORVALE_CHART_FONT} ${QUORVALE_CHART_FALLBACK_FONT}
    DEPENDS quorvale_make_font_source
        ${QUORVALE_TEXT_FONT} ${QUORVALE_CHART_FONT} ${QUORVALE_CHART_FALLBACK_FONT}
    COMMENT "Building the PC fonts into the program"
    VERBATIM)
