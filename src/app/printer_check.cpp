/*
 * Judges a printer setting without opening the file or running the command. A leading '|' sends
 * the rest to the command check, which looks up the first word; anything else is taken as a file
 * path and tested with stat and access. An empty StartStatus means that no objection was found,
 * and a failed one carries the line for the user.
 */
#include "app/printer_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace quorvale {

namespace {

namespace fs = std::filesystem;

bool isShellsOwn(std::string_view word) {
    // Words the shell handles itself, some of which have no file on PATH and would be refused by
    // the lookup.
    static constexpr std::string_view own[] = {
        "alias",  "bg",    "break", "case",     "cd",     "command", "continue", "do",    "done",
        "elif",   "else",  "esac",  "eval",     "exec",   "exit",    "export",   "false", "fc",
        "fg",     "fi",    "for",   "getopts",  "hash",   "if",      "jobs",     "kill",  "local",
        "printf", "pwd",   "read",  "readonly", "return", "set",     "shift",    "test",  "then",
        "times",  "trap",  "true",  "type",     "ulimit", "umask",   "unalias",  "unset", "until",
        "wait",   "while", "echo",  "."};
    for (std::string_view name : own)
        if (word == name) return true;
    return false;
}

bool onPath(const std::string& word) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = rest.find(':');
        std::string directory(rest.substr(0, colon));
        // An empty entry in PATH, as between the colons of "/bin::/usr/bin", means the current
        // directory.
        if (directory.empty()) directory = ".";
        const std::string candidate = directory + "/" + word;
        struct stat st {};
        // The regular-file test is needed because directories usually carry execute permission
        // too.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

StartStatus checkCommand(const std::string& command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return startFailed("--printer: '|' names no command");
    const std::string word = plainCommandWord(command);
    // An empty word here means the command starts with something other than a plain name, and it
    // is accepted unchecked.
    if (word.empty() || isShellsOwn(word) || onPath(word)) return {};
    return startFailed("--printer: command not found on PATH: " + word);
}

StartStatus checkFile(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return startFailed("--printer: is a directory: " + file);
        if (::access(file.c_str(), W_OK) != 0)
            return startFailed("--printer: cannot write " + file + ": " + std::strerror(errno));
        return {};
    }
    // Only a missing file or path part goes on to the folder checks. For "a.txt/b" with a.txt a
    // plain file, stat gives ENOTDIR and the line below names a.txt as not a folder.
    if (errno != ENOENT && errno != ENOTDIR)
        return startFailed("--printer: cannot use " + file + ": " + std::strerror(errno));
    fs::path folder = fs::path(file).parent_path();
    // A bare name such as "out.txt" has no parent path and would be created in the current
    // directory.
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!fs::exists(folder, error))
        return startFailed("--printer: folder does not exist: " + folder.string());
    if (!fs::is_directory(folder, error))
        return startFailed("--printer: not a folder: " + folder.string());
    // Creating a file takes both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return startFailed("--printer: cannot write in " + folder.string() + ": " +
                           std::strerror(errno));
    return {};
}

}  // namespace

// Scans from the first non-blank to a blank or shell operator: "lpr -P office" gives "lpr" and
// "lp;date" gives "lp", while "/usr/bin/lp" and "A=b lp" give nothing because of '/' and '='.
std::string plainCommandWord(const std::string& command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    std::size_t end = start;
    while (end < command.size()) {
        // isalnum is undefined for negative values, which a plain char above 127 may have.
        const unsigned char c = static_cast<unsigned char>(command[end]);
        if (std::isalnum(c) || c == '.' || c == '_' || c == '+' || c == '-') {
            ++end;
            continue;
        }
        if (c == ' ' || c == '\t' || c == ';' || c == '|' || c == '&' || c == '<' || c == '>')
            break;
        return {};  // a path, quote, variable or assignment: the shell's to judge
    }
    return command.substr(start, end - start);
}

StartStatus checkPrinter(const std::string& printer) {
    if (!printer.empty() && printer[0] == '|') return checkCommand(printer.substr(1));
    return checkFile(printer);
}

}  // namespace quorvale
