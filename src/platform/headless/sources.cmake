# The headless runner: scripted keys, a virtual clock, JSON and PNG snapshots.
quorvale_library(headless headless_runner.cpp key_script.cpp png_snapshot.cpp snapshot.cpp)
target_link_libraries(quorvale_headless PUBLIC quorvale_render nlohmann_json::nlohmann_json
    PRIVATE PNG::PNG)
