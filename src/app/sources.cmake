# The app: the command line, choosing and starting a frontend, the data
# directory, and the window module's entry (cmake/Window.cmake).
quorvale_library(app
    app.cpp command_line.cpp data_directory.cpp load_window.cpp printer_check.cpp
    program_session.cpp run_headless.cpp run_report.cpp
    subcommands.cpp cities_command.cpp export_command.cpp export_output.cpp export_request.cpp
    export_tile.cpp export_period_options.cpp
    help_command.cpp progress_bar.cpp serve_command.cpp
    tides_command.cpp stations_command.cpp)
# The tides beside the export's days.
target_sources(quorvale_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/export_tides.cpp)
target_link_libraries(quorvale_app PUBLIC quorvale_shell quorvale_headless quorvale_terminal
    quorvale_export quorvale_server quorvale_places quorvale_zones
    PRIVATE CLI11::CLI11 ${CMAKE_DL_LIBS})
target_compile_definitions(quorvale_app PRIVATE QUORVALE_VERSION="${PROJECT_VERSION}")
include(${PROJECT_SOURCE_DIR}/cmake/Window.cmake)
