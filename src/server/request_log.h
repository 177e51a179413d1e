#pragma once
// One JSON line a request on standard error: its time, route, status, the
// bytes of its body, the microseconds it took, the place rounded to 0.1
// degree, and the client's address only when asked for.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvale::server {

struct LogEntry {
    double time = 0;  // UT seconds since 1970
    std::string_view route;
    int status = 0;
    std::size_t bytes = 0;
    long long microseconds = 0;
    std::string_view where;   // "41.9,-87.6", or empty
    std::string_view client;  // empty unless addresses are logged
};

// The line, with its newline. The route and the place are this program's
// own ASCII texts, written as they are; the client is escaped.
std::string logLine(const LogEntry& entry);

// Writes text to standard error whole, one writer at a time, at once.
void writeLog(const std::string& text);

// Adds a request's line to the lines waiting; they are written together once
// 64 KiB wait or flushLog is called (the server calls it every 100 ms and at
// its end), so that a busy server makes a write call for many requests.
void queueLog(const std::string& line);
void flushLog();

}  // namespace quorvale::server
