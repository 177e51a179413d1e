# The outer loop, the splash screen and the menu.
quorvale_library(shell IN_WINDOW_MODULE main_menu.cpp program.cpp times_setting.cpp)
target_link_libraries(quorvale_shell PUBLIC quorvale_forecast)
