# The SDL2 window. It goes into the window module (cmake/Window.cmake), whose
# code is position independent with only its entry point visible; the same
# objects make the static library quorvale_window for the tests.
set(QUORVALE_MODULE_CODE POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
add_library(quorvale_window_objects OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/frame_placement.cpp ${CMAKE_CURRENT_LIST_DIR}/sdl_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_frontend.cpp)
set_target_properties(quorvale_window_objects PROPERTIES ${QUORVALE_MODULE_CODE})
target_include_directories(quorvale_window_objects PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvale_window_objects PRIVATE SDL2::SDL2)

add_library(quorvale_window STATIC $<TARGET_OBJECTS:quorvale_window_objects>)
target_include_directories(quorvale_window PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvale_window PUBLIC quorvale_render SDL2::SDL2)
