#pragma once
// Runs a shell command line with no input and keeps what it writes to its
// standard output and standard error together.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace quorvale::testing {

struct ShellResult {
    int status = -1;     // the exit status, or 128 + the signal that ended the command
    std::string output;  // stdout and stderr together
};

inline ShellResult runShell(const std::string& command) {
    FILE* pipe = ::popen((command + " </dev/null 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

}  // namespace quorvale::testing
