/*
 * Formats requests as JSON lines and sends them to standard error through one shared buffer.
 * queueLog gathers lines until 64 KiB wait, flushLog empties the buffer on demand, and writeLog
 * sends its text at once, after what is waiting. One mutex covers both the buffer and the writing,
 * so lines from several threads do not mix.
 */
#include "server/request_log.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>

namespace quorvale::server {

namespace {

std::string isoTime(double time) {
    const auto whole = static_cast<std::time_t>(std::floor(time));
    // Cut, not rounded, so that .9996 gives 999 and not a fourth digit.
    const int millis = static_cast<int>((time - std::floor(time)) * 1000);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

}  // namespace

std::string logLine(const LogEntry& entry) {
    std::string line = "{\"bytes\":" + std::to_string(entry.bytes);
    if (!entry.client.empty()) line += ",\"client\":" + nlohmann::json(entry.client).dump();
    if (!entry.where.empty()) line += ",\"place\":\"" + std::string(entry.where) + "\"";
    line += ",\"route\":\"" + std::string(entry.route) +
            "\",\"status\":" + std::to_string(entry.status) + ",\"time\":\"" + isoTime(entry.time) +
            "\",\"us\":" + std::to_string(entry.microseconds) + "}\n";
    return line;
}

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold logMutex while using the reference.
std::string& waiting() {
    static std::string lines;
    return lines;
}

constexpr std::size_t flushAtBytes = 64 * 1024;

void writeAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        // On failure the rest of the text is dropped, so a closed standard error does not keep the
        // caller looping.
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

void queueLog(const std::string& line) {
    const std::lock_guard lock(logMutex());
    waiting() += line;
    if (waiting().size() >= flushAtBytes) {
        writeAll(waiting());
        waiting().clear();
    }
}

void flushLog() {
    const std::lock_guard lock(logMutex());
    writeAll(waiting());
    waiting().clear();
}

void writeLog(const std::string& text) {
    const std::lock_guard lock(logMutex());
    // What waits goes first, so the order of the calls is kept.
    writeAll(waiting());
    waiting().clear();
    writeAll(text);
}

}  // namespace quorvale::server
