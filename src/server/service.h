#pragma once
// The server's answers, apart from any HTTP library: a request's path, query
// and If-None-Match in, the status, headers and body out. The days of a
// place come from the export library (planned, built, written by the
// format's writer), kept in a bounded cache; the calendar feed is a rolling
// window on the place's own clock, tagged so that a client holding today's
// copy gets 304 without any computing.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "events/events.h"
#include "export/export_plan.h"
#include "places/places.h"
#include "server/day_cache.h"
#include "server/metrics.h"
#include "server/query_text.h"
#include "tidedays/tide_days.h"

namespace quorvale::server {

struct ServiceSetting {
    // The wall clock in UT seconds since 1970; tests set their own.
    std::function<events::UtSeconds()> now;
    // The gazetteer, read when first wanted; null with whyNot when it cannot be.
    const places::Gazetteer* (*gazetteer)(std::string& whyNot) = nullptr;
    std::string programVersion;     // "2.0.0"
    std::string tzdataVersion;      // "2025b"
    std::string publicUrl;          // where clients reach the server: "http://127.0.0.1:8080"
    std::size_t cacheDays = 20000;  // place-days the cache holds at most
    // The tide stations, read when first wanted; null: those shipped beside the program.
    const tidedays::StationSet* (*stations)(std::string& whyNot) = nullptr;
};

// The calendar feed's window when the query gives none: days back from
// today, and days ahead of it.
inline constexpr int feedDaysBack = 7;
inline constexpr int feedDaysAhead = 90;

struct Service {
    explicit Service(ServiceSetting given);
    ServiceSetting setting;
    DayCache days;
    Metrics metrics;
    std::atomic<bool> draining{false};  // /readyz answers 503 once set
    // The feeds' places as planned, by the query's place parameters (the
    // accurate method only: its clock is the zone's); bounded.
    std::mutex placesMutex;
    std::unordered_map<std::string, std::shared_ptr<const exporting::ExportPlan>> places;
};

struct Asked {
    std::string_view path;         // "/v1/days"
    std::string_view query;        // after '?', without it
    std::string_view ifNoneMatch;  // the header's value, empty when none
};

struct Answer {
    int status = 200;
    std::string contentType;  // empty for no body (304)
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // beside the content type
    std::string_view route = "other";  // for the counts and the log: "/v1/days"
    // Coordinates of the request's place, rounded to 0.1 degree, for the log; empty when none.
    std::string where;
};

// The answer to a GET. Never throws: a fault inside is a 500 with its line.
Answer answer(Service& service, const Asked& asked);

// The days a query asks for (its parameters as /v1/days takes them) as a
// whole document of the format, from the cache or built and kept; or the
// line that refuses the query. An HTML page marks today (the service's
// clock) on the place's clock.
struct Document {
    std::string body;
    std::string refusal;    // when refused: one line for the user; empty otherwise
    std::string placeName;  // the place's title: "Key West, FL, US"
    std::string firstDay;   // the first day, "2027-05-01"
    std::string where;      // the place rounded to 0.1 degree, for the log
    int status = 400;       // the refusal's HTTP status
    std::vector<std::pair<std::string, std::string>> headers{};  // the answer's own: X-Tides-Note
};
Document daysDocument(Service& service, const Query& query, exporting::Format format);

// The feed's entity tag: from the program's and the tz database's versions,
// the canonical query, the first day of the window and the place's today
// (the day of the calendar's DTSTAMP; the same as the window's for the
// rolling window, and what changes a given window's body each day). Quoted.
std::string feedTag(const std::string& programVersion, const std::string& tzdataVersion,
                    const std::string& canonicalQuery, const events::LocalDate& windowStart,
                    const events::LocalDate& today);

// Whether an If-None-Match value ("\"a\", W/\"b\"" or "*") holds the tag.
bool tagMatches(std::string_view ifNoneMatch, std::string_view tag);

}  // namespace quorvale::server
