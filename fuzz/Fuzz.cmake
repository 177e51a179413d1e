# The fuzz targets: fuzz/<name>_fuzz.cpp, each with a seed corpus in
# fuzz/corpus/<name> and the inputs that once broke it in fuzz/regressions/<name>.
#
# With -DQUORVALE_FUZZ=ON (clang only; tools/fuzz.sh sets it up) each becomes
# a libFuzzer program, fuzz_<name>. Otherwise each is built as a small program
# that runs the target once on its corpus and regression cases, and the suite
# runs those as the tests Fuzz.<name>: the properties are checked on every
# build, and under the sanitizers too.
option(QUORVALE_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

set(QUORVALE_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUORVALE_FUZZ_TARGETS
    city_file date_parse engine export_text field_readers gazetteer key_decoder key_script
    location_file number_text writer_text tide_stations tzif)

if(QUORVALE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QUORVALE_FUZZ needs clang (libFuzzer)")
    endif()
    add_custom_target(fuzz_targets)
endif()

foreach(name IN LISTS QUORVALE_FUZZ_TARGETS)
    set(source ${QUORVALE_FUZZ_DIR}/${name}_fuzz.cpp)
    # The key decoder lives in the terminal frontend's library.
    set(libs quorvale_app)
    if(name STREQUAL "key_decoder")
        set(libs quorvale_terminal)
    elseif(name STREQUAL "key_script")
        set(libs quorvale_headless)
    elseif(name STREQUAL "gazetteer")
        set(libs quorvale_places ZLIB::ZLIB)
    elseif(name STREQUAL "tide_stations")
        set(libs quorvale_tides)
    elseif(name STREQUAL "tzif")
        set(libs quorvale_zones quorvale_core)
    elseif(name STREQUAL "engine")
        set(libs quorvale_events quorvale_core)
    endif()
    if(QUORVALE_FUZZ)
        add_executable(fuzz_${name} ${source})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzz_targets fuzz_${name})
    else()
        add_executable(fuzz_${name} ${source} ${QUORVALE_FUZZ_DIR}/replay_main.cpp)
        add_test(NAME Fuzz.${name}
            COMMAND fuzz_${name} ${QUORVALE_FUZZ_DIR}/corpus/${name}
                ${QUORVALE_FUZZ_DIR}/regressions/${name})
    endif()
    target_include_directories(fuzz_${name} PRIVATE ${QUORVALE_FUZZ_DIR})
    target_link_libraries(fuzz_${name} PRIVATE ${libs})
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
