# The picture of the screen, for the window and the PNG snapshots.
quorvale_library(render IN_WINDOW_MODULE screen_renderer.cpp)
target_link_libraries(quorvale_render PUBLIC quorvale_platform)
