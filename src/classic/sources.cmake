# The classic calculation with no screens: the calendar and its day numbers,
# the moon's declination and the sun, the zone number and its label, the
# prime times, the chart's rating curve, the table line's text, and the
# classic estimate behind the times the screens show.
quorvale_library(classic IN_WINDOW_MODULE
    calendar.cpp calendar_tables.cpp moon_declination.cpp sun_position.cpp zone_number.cpp
    zone_label.cpp prime_times.cpp rating_curve.cpp classic_times.cpp)
target_link_libraries(quorvale_classic PUBLIC quorvale_core)
