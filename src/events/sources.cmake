# The accurate engine: moon and sun events, phases, local days. Pure: no
# screen, no file, no clock; positions from ERFA (liberfa-dev ships a
# pkg-config file).
pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET erfa)
quorvale_library(events
    engine_checks.cpp ephemeris_table.cpp event_search.cpp fixed_time_zone.cpp
    geocentric_positions.cpp local_days.cpp phases.cpp sky.cpp time_scales.cpp)
target_link_libraries(quorvale_events PUBLIC PkgConfig::ERFA)
