# The zones of the system's tz database and the offline coordinate-to-zone
# table. They implement the time-zone interface of events/ (a header only).
# date/date.h (the calendar, headers only) is all they take of date.
find_package(date REQUIRED)
quorvale_library(zones
    posix_rule.cpp system_zones.cpp tzif_file.cpp zone_boundaries.cpp zone_boundaries_data.cpp
    zone_lookup.cpp zoneinfo_files.cpp)
target_link_libraries(quorvale_zones PUBLIC date::date PRIVATE ZLIB::ZLIB)
# The boundary table, taken in whole by the assembler (zone_boundaries_data.cpp).
set(QUORVALE_ZONE_BOUNDARIES_FILE ${PROJECT_SOURCE_DIR}/data/zone_boundaries.bin)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/zone_boundaries_data.cpp PROPERTIES
    COMPILE_DEFINITIONS "QUORVALE_ZONE_BOUNDARIES_FILE=\"${QUORVALE_ZONE_BOUNDARIES_FILE}\""
    OBJECT_DEPENDS ${QUORVALE_ZONE_BOUNDARIES_FILE})
