# The terminal frontend's tests: its pure parts (key decoder, screen writer,
# chart cells) on byte strings, and the program itself in tmux.
file(GLOB QUORVALE_TERMINAL_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(quorvale_terminal_tests ${QUORVALE_TERMINAL_TESTS})
target_include_directories(quorvale_terminal_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(quorvale_terminal_tests PRIVATE quorvale_terminal ZLIB::ZLIB GTest::gtest
    GTest::gtest_main)
gtest_discover_tests(quorvale_terminal_tests TEST_PREFIX "Terminal." DISCOVERY_TIMEOUT 60)

# A small program on the frontend, for trying it by hand and in tmux.
add_executable(quorvale_terminal_probe ${CMAKE_CURRENT_LIST_DIR}/terminal_probe.cpp)
target_link_libraries(quorvale_terminal_probe PRIVATE quorvale_terminal)

# The program itself in tmux (skipped where tmux is missing).
add_test(NAME Terminal.TmuxSession
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_session_test.sh $<TARGET_FILE:quorvale>)
set_tests_properties(Terminal.TmuxSession PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
