# The HTTP server: a query's parameters turned into the export's request, the
# answers of each path (days, the calendar feed, the gazetteer, health and
# counts), the day cache, the token buckets, the request log, and the
# RESTinio server with its limits and its drain.
find_package(fmt REQUIRED)
find_package(restinio REQUIRED)
quorvale_library(server
    day_cache.cpp http_server.cpp metrics.cpp query_ask.cpp query_text.cpp rate_limit.cpp
    request_log.cpp service.cpp)
# The tides of a place, and beside its days.
target_sources(quorvale_server PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tides_route.cpp)
target_link_libraries(quorvale_server PUBLIC quorvale_export PRIVATE restinio::restinio)
