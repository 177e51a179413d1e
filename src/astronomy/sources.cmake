# The moon's declination, the sun's position and the zone number.
quorvale_library(astronomy IN_WINDOW_MODULE
    moon_declination.cpp sun_position.cpp zone_number.cpp)
target_link_libraries(quorvale_astronomy PUBLIC quorvale_core)
