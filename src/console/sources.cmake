# The key reader and the field editor.
quorvale_library(console IN_WINDOW_MODULE field_editor.cpp key_reader.cpp)
target_link_libraries(quorvale_console PUBLIC quorvale_core)
