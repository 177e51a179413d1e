# The calendar, date parsing and the date entry screen.
quorvale_library(dates IN_WINDOW_MODULE
    calendar.cpp calendar_tables.cpp date_entry.cpp date_parse.cpp)
target_link_libraries(quorvale_dates PUBLIC quorvale_console)
