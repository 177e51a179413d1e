# The HTTP server: a query's parameters turned into the export's request, the
# answers of each path (days, the calendar feed, the gazetteer, health and
# counts), the day cache, the token buckets, the request log, and the
# RESTinio server with its limits and its drain.
find_package(fmt REQUIRED)
find_package(restinio REQUIRED)
# The live page's icon, data/icons' bytes written into a source at configure
# time (again whenever the icons change).
set(icon_source ${CMAKE_BINARY_DIR}/generated/page_icons.cpp)
string(CONCAT icon_text "// Made from data/icons by src/server/sources.cmake.\n"
    "#include \"server/page_assets.h\"\n\nnamespace quorvale::server {\nnamespace {\n")
foreach(icon IN ITEMS svg:quorvale.svg png:quorvale-256.png)
    string(REPLACE ":" ";" icon "${icon}")
    list(GET icon 0 kind)
    list(GET icon 1 file)
    set(path ${PROJECT_SOURCE_DIR}/data/icons/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND icon_text "const char ${kind}Bytes[] = {${bytes}};\n")
endforeach()
string(APPEND icon_text "}  // namespace\n"
    "const std::string_view iconSvg{svgBytes, sizeof svgBytes};\n"
    "const std::string_view iconPng{pngBytes, sizeof pngBytes};\n"
    "}  // namespace quorvale::server\n")
file(CONFIGURE OUTPUT ${icon_source} CONTENT "${icon_text}" @ONLY)
quorvale_library(server
    day_cache.cpp http_server.cpp live_page.cpp metrics.cpp page_assets.cpp query_ask.cpp
    query_text.cpp rate_limit.cpp request_log.cpp service.cpp ${icon_source})
# The tides of a place, and beside its days.
target_sources(quorvale_server PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tides_route.cpp)
target_link_libraries(quorvale_server PUBLIC quorvale_export PRIVATE restinio::restinio)
