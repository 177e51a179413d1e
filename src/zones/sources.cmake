# The zones of the system's tz database and the offline coordinate-to-zone
# table. They implement the time-zone interface of events/ (a header only).
find_package(date REQUIRED)
quorvale_library(zones
    posix_rule.cpp system_zones.cpp zone_lookup.cpp zone_table.cpp zoneinfo_files.cpp)
target_link_libraries(quorvale_zones PUBLIC date::date-tz)
