# The per-date benchmark, built beside the tests when Google Benchmark is
# installed (Debian: libbenchmark-dev). Run it by hand; it is not a test:
#   build/tests/quorvale_per_date_benchmark
find_package(benchmark QUIET)
if(benchmark_FOUND)
    add_executable(quorvale_per_date_benchmark ${CMAKE_CURRENT_LIST_DIR}/per_date_benchmark.cc)
    target_link_libraries(quorvale_per_date_benchmark PRIVATE quorvale_core benchmark::benchmark)
endif()
