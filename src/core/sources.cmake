# What every classic subsystem shares: the working state, the value types,
# float rules, error positions, number text and the screen services.
quorvale_library(core IN_WINDOW_MODULE cp437_fold.cpp number_text.cpp screen_services.cpp)
target_link_libraries(quorvale_core PUBLIC quorvale_platform)
