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

# The program under stress: signals in every screen, the terminal closed
# under it, resize storms (skipped where python3 or tmux is missing).
add_test(NAME Terminal.PtyStress
    COMMAND sh -c "command -v python3 >/dev/null || { echo 'python3 is missing: skipped'; exit 77; }; exec python3 \"$@\"" sh
        ${CMAKE_CURRENT_LIST_DIR}/stress_test.py $<TARGET_FILE:quorvale>
        ${PROJECT_SOURCE_DIR}/data/CITY_LOC.DAT)
add_test(NAME Terminal.TmuxStress
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_stress_test.sh $<TARGET_FILE:quorvale>)
set_tests_properties(Terminal.PtyStress Terminal.TmuxStress PROPERTIES SKIP_RETURN_CODE 77
    TIMEOUT 120)
