#pragma once
// Runs the built program with arguments, as a user would from a shell, and
// keeps its status, standard output and standard error apart.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace quorvale::testing {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// arguments are shell words, quoted by the caller where they need it.
inline CommandResult runQuorvale(const std::string& arguments, const std::string& env = "") {
    TempDir scratch;
    const std::string command = env + " '" QUORVALE_BINARY "' " + arguments + " </dev/null >'" +
                                scratch.file("out") + "' 2>'" + scratch.file("err") + "'";
    const int status = std::system(command.c_str());
    CommandResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = scratch.read("out");
    result.err = scratch.read("err");
    return result;
}

// A text as one shell word.
inline std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace quorvale::testing
