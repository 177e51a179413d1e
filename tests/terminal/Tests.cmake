# The terminal frontend's tests: its pure parts (key decoder, screen writer,
# chart cells) on byte strings, and the program itself in tmux.
file(GLOB QUORVALE_TERMINAL_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(quorvale_terminal_tests ${QUORVALE_TERMINAL_TESTS})
target_include_directories(quorvale_terminal_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(quorvale_terminal_tests PRIVATE quorvale_terminal GTest::gtest GTest::gtest_main)
gtest_discover_tests(quorvale_terminal_tests TEST_PREFIX "Terminal." DISCOVERY_TIMEOUT 60)

# A small program on the frontend, for trying it by hand and in tmux.
add_executable(quorvale_terminal_probe ${CMAKE_CURRENT_LIST_DIR}/terminal_probe.cpp)
target_link_libraries(quorvale_terminal_probe PRIVATE quorvale_terminal)
