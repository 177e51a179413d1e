# The chart, the forecast commands, the loop over their dates and the table.
quorvale_library(forecast IN_WINDOW_MODULE
    date_loop.cpp forecast_chart.cpp forecast_commands.cpp table_line.cpp zone_label.cpp)
target_link_libraries(quorvale_forecast PUBLIC quorvale_locations quorvale_dates quorvale_classic)
