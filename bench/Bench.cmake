# The benchmarks: built beside the program when Google Benchmark is installed
# (Debian: libbenchmark-dev). They are never tests; `make bench` (tools/bench.sh)
# builds them in an optimised tree and runs them with the whole-process runs.
#   quorvale_bench             Google Benchmark: the per-date chain and its floor, the
#                              100-year table in process and the floor of a table line,
#                              the zone lookup, the chart into the model, into terminal
#                              bytes, into a PNG
#   quorvale_bench_keys        key press to flushed screen through the terminal
#                              writer into a pseudo-terminal, bytes per key
#   quorvale_bench_commands    memory at the first and the last of 10,000 commands
#   quorvale_bench_places      the world places index opened, a name looked up, a point named
find_package(benchmark QUIET)
if(benchmark_FOUND)
    add_library(quorvale_bench_support STATIC ${CMAKE_CURRENT_LIST_DIR}/bench_support.cpp)
    target_include_directories(quorvale_bench_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(quorvale_bench_support PUBLIC quorvale_app)

    add_executable(quorvale_bench
        ${CMAKE_CURRENT_LIST_DIR}/per_date_benchmark.cpp
        ${CMAKE_CURRENT_LIST_DIR}/floor.cpp
        ${CMAKE_CURRENT_LIST_DIR}/table_benchmark.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chart_benchmark.cpp
        ${CMAKE_CURRENT_LIST_DIR}/zone_lookup_benchmark.cpp)
    target_link_libraries(quorvale_bench PRIVATE quorvale_bench_support quorvale_zones
        benchmark::benchmark_main)

    add_executable(quorvale_bench_keys ${CMAKE_CURRENT_LIST_DIR}/key_latency.cpp)
    target_link_libraries(quorvale_bench_keys PRIVATE quorvale_bench_support)

    add_executable(quorvale_bench_commands ${CMAKE_CURRENT_LIST_DIR}/command_memory.cpp)
    target_link_libraries(quorvale_bench_commands PRIVATE quorvale_bench_support)

    add_executable(quorvale_bench_places ${CMAKE_CURRENT_LIST_DIR}/places_benchmark.cpp)
    target_link_libraries(quorvale_bench_places PRIVATE quorvale_places benchmark::benchmark_main)
    target_compile_definitions(quorvale_bench_places PRIVATE
        QUORVALE_PLACES_INDEX="${CMAKE_BINARY_DIR}/world_places.idx")
    add_dependencies(quorvale_bench_places quorvale_places_file)

    foreach(target quorvale_bench quorvale_bench_keys quorvale_bench_commands
            quorvale_bench_places)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    endforeach()
endif()
