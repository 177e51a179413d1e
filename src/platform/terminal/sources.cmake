# The terminal: escape sequences written by the program itself; ncursesw
# only for the terminfo entry, zlib for the chart's pictures (the kitty
# terminal's pictures are sent compressed).
quorvale_library(terminal
    ascii_glyphs.cpp chart_frame.cpp chart_image.cpp key_decoder.cpp screen_writer.cpp terminal_colours.cpp
    terminal_frontend.cpp terminal_session.cpp terminal_traits.cpp terminfo_colours.cpp
    text_frame.cpp)
target_link_libraries(quorvale_terminal PUBLIC quorvale_platform
    PRIVATE PkgConfig::NCURSESW ZLIB::ZLIB)
