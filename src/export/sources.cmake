# The export as a library any front end calls: a request planned from typed
# values, each place's days from the engine or the classic calculation, the
# periods, the one rating function, the table of formats with their writers,
# the run of a request to a writer, and the atomic output file.
quorvale_library(export
    accurate_day_times.cpp accurate_places.cpp atomic_file.cpp classic_places.cpp
    period_filter.cpp calendar_files.cpp window_text.cpp place_documents.cpp
    csv_writer.cpp day_records.cpp digits_text.cpp export_plan.cpp export_run.cpp formats.cpp
    html_text.cpp html_writer.cpp
    ics_writer.cpp json_writer.cpp local_time_text.cpp minute_zone.cpp periods.cpp place_batch.cpp
    rating.cpp request_text.cpp table_writer.cpp usable_cpus.cpp writer_text.cpp writers.cpp
    zone_names.cpp
    spoken_dates.cpp)
target_link_libraries(quorvale_export PUBLIC quorvale_events quorvale_zones quorvale_places
    quorvale_classic nlohmann_json::nlohmann_json PRIVATE ${CMAKE_DL_LIBS})
# The tides of a place in each format, from the tides of its days (tidedays/).
target_sources(quorvale_export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tide_csv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tide_html.cpp ${CMAKE_CURRENT_LIST_DIR}/tide_ics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tide_json.cpp ${CMAKE_CURRENT_LIST_DIR}/tide_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tide_text.cpp)
# The tides beside the export's days, and what each writer shows of them.
target_sources(quorvale_export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tides_beside_days.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tide_columns.cpp ${CMAKE_CURRENT_LIST_DIR}/tide_day_chart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tide_events.cpp ${CMAKE_CURRENT_LIST_DIR}/tide_json_beside.cpp)
target_link_libraries(quorvale_export PUBLIC quorvale_tidedays)
# The HTML page's month summaries.
target_sources(quorvale_export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/best_days.cpp)
