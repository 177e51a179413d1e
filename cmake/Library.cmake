# quorvale_library(NAME [IN_WINDOW_MODULE] SOURCES...): the static library
# quorvale_NAME of one source folder, from the explicit list of its sources
# (relative to the folder's sources.cmake, or absolute for generated files).
# IN_WINDOW_MODULE: the window module (cmake/Window.cmake) holds its own copy
# of these sources, built position independent.
function(quorvale_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "IN_WINDOW_MODULE" "" "")
    set(sources)
    foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${CMAKE_CURRENT_LIST_DIR}/${source})
        endif()
        list(APPEND sources ${source})
    endforeach()
    add_library(quorvale_${name} STATIC ${sources})
    target_include_directories(quorvale_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(arg_IN_WINDOW_MODULE)
        set_property(GLOBAL APPEND PROPERTY QUORVALE_WINDOW_PROGRAM_SOURCES ${sources})
    endif()
endfunction()
