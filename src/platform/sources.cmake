# The machine: the in-memory PC and the small interfaces a frontend provides.
include(${PROJECT_SOURCE_DIR}/cmake/Fonts.cmake)
quorvale_library(platform IN_WINDOW_MODULE
    chart_screen.cpp cp437.cpp failure.cpp files.cpp machine.cpp pc_keyboard.cpp pc_text_screen.cpp
    whole_file.cpp
    printer.cpp printer_sinks.cpp shown_text.cpp ${QUORVALE_GENERATED_DIR}/fonts.cpp)
