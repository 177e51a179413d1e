#pragma once
// The tides of a written file as its own reader sees them: read_tides.py run
// by the system's Python, its answer as JSON (discarded when not JSON).
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace quorvale::testing {

inline nlohmann::json readTidesWith(const std::string& mode, const std::string& file) {
    const std::string command = std::string(QUORVALE_SYSTEM_PYTHON) + " " +
                                QUORVALE_TIDES_TEST_DIR + "/read_tides.py " + mode + " '" + file +
                                "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace quorvale::testing
