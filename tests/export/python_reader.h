#pragma once
// Runs one of the readers beside the tests (read_csv.py, read_ics.py) with
// the system's Python on a file and gives back the JSON it prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace quorvale::testing {

inline nlohmann::json readWithPython(const std::string& script, const std::string& file) {
    const std::string command = std::string(QUORVALE_SYSTEM_PYTHON) + " " +
                                QUORVALE_EXPORT_TEST_DIR + "/" + script + " '" + file + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return nullptr;
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    if (status != 0) return nullptr;
    return nlohmann::json::parse(text);
}

}  // namespace quorvale::testing
