# The tides: harmonic prediction of the height of the water, the highs and
# lows, on NOAA's constants (a TCD file read with libtcd) and on our own
# station file (data/tide_stations.tsv.gz). Includes nothing of ours.
quorvale_library(tides
    astronomical_arguments.cpp nearest_station.cpp station_file.cpp tcd_header.cpp
    tcd_stations.cpp tide_curve.cpp tide_extremes.cpp)
find_library(QUORVALE_LIBTCD tcd REQUIRED)
target_link_libraries(quorvale_tides PRIVATE ${QUORVALE_LIBTCD} ZLIB::ZLIB)
