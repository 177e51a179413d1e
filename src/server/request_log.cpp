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
    nlohmann::json line{{"time", isoTime(entry.time)},
                        {"route", entry.route},
                        {"status", entry.status},
                        {"bytes", entry.bytes},
                        {"us", entry.microseconds}};
    if (!entry.where.empty()) line["place"] = entry.where;
    if (!entry.client.empty()) line["client"] = entry.client;
    return line.dump() + "\n";
}

void writeLog(const std::string& text) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace quorvale::server
