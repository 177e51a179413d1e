# Date parsing and the date entry screen.
quorvale_library(dates IN_WINDOW_MODULE date_entry.cpp date_parse.cpp)
target_link_libraries(quorvale_dates PUBLIC quorvale_console quorvale_classic)
