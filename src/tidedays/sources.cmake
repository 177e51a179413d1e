# The tides of a place's days: the station that serves a place and each local
# day's highs, lows and curve on the place's clock, from the tide predictor
# (tides/) and the engine's clocks (events/). NOAA's stations are read where
# Debian's xtide-data installs them; our station file is copied beside the
# built program, where the program looks for it first, and installed to
# share/quorvale.
quorvale_library(tidedays shipped_stations.cpp station_set.cpp tide_days.cpp)
target_link_libraries(quorvale_tidedays PUBLIC quorvale_tides quorvale_events)

find_file(QUORVALE_TCD_FILE harmonics-dwf-20191229-free.tcd PATHS /usr/share/xtide REQUIRED
    NO_DEFAULT_PATH)
file(RELATIVE_PATH QUORVALE_TIDES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/quorvale)
target_compile_definitions(quorvale_tidedays PRIVATE
    QUORVALE_TCD_FILE="${QUORVALE_TCD_FILE}" QUORVALE_TIDES_DIR="${QUORVALE_TIDES_FROM_BIN}")

set(QUORVALE_TIDE_STATIONS_FILE ${PROJECT_SOURCE_DIR}/data/tide_stations.tsv.gz)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tide_stations.tsv.gz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORVALE_TIDE_STATIONS_FILE}
        ${CMAKE_BINARY_DIR}/tide_stations.tsv.gz
    DEPENDS ${QUORVALE_TIDE_STATIONS_FILE}
    COMMENT "Copying the tide stations beside the program")
add_custom_target(quorvale_tide_stations_file ALL DEPENDS ${CMAKE_BINARY_DIR}/tide_stations.tsv.gz)
add_dependencies(quorvale_tidedays quorvale_tide_stations_file)
install(FILES ${QUORVALE_TIDE_STATIONS_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvale)
