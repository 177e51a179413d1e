/*
 * Answers the server's HTTP requests: answer wraps answerOf, which parses the query, matches the
 * path and hands over to a method for days, calendar, cities or tides. The days and calendar paths
 * share their stages: askOfQuery reads the query, planned turns it into a plan, placeDays takes
 * the days from the cache or builds them, daysWithTides adds tides, and documentOf writes the
 * text. A failed stage ends the request with a refusal line. Service holds what requests share:
 * the setting, the day cache, the metrics, and the feed places under their own mutex.
 */
#include "server/service.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "export/export_run.h"
#include "export/formats.h"
#include "export/local_time_text.h"
#include "export/request_text.h"
#include "export/writer_text.h"
#include "places/fold_name.h"
#include "places/shipped_gazetteer.h"
#include "server/live_page.h"
#include "server/query_ask.h"
#include "server/tides_route.h"

namespace quorvale::server {

namespace {

using exporting::Format;

constexpr std::size_t mostFeedPlaces = 4096;
constexpr std::size_t mostCities = 40;

std::string_view contentTypeOf(Format format) { return exporting::formatEntry(format).contentType; }

Answer jsonAnswer(int status, const nlohmann::json& body, std::string_view route) {
    Answer a;
    a.status = status;
    a.contentType = std::string(contentTypeOf(Format::json));
    a.body = body.dump() + "\n";
    a.route = route;
    return a;
}

// The body is JSON whatever format was asked for, so a refused CSV or calendar request also gets
// an "error" object.
Answer refused(const std::string& line, std::string_view route, int status = 400) {
    return jsonAnswer(status, nlohmann::json{{"error", line}}, route);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string roundedPlace(const exporting::Request& request) {
    // Latitude 41.88 gives 418.8, rounded 419, so 41.9; the full coordinates do not reach the text
    // returned. at(0) throws when the request has no place.
    const exporting::RequestPlace& place = request.places.at(0);
    return exporting::fixedText(std::round(place.latitudeDeg * 10) / 10, 1) + "," +
           exporting::fixedText(std::round(place.longitudeDeg * 10) / 10, 1);
}

exporting::PlanSetting planSetting(Service& service, events::UtSeconds now) {
    exporting::PlanSetting plan;
    plan.now = now;
    plan.gazetteer = service.setting.gazetteer;
    plan.names = parameterNameOf;
    return plan;
}

// The days of the plan's one place, from the cache or built and kept.
std::shared_ptr<const exporting::PlaceRecord> placeDays(Service& service,
                                                        const exporting::ExportPlan& plan,
                                                        std::string& whyNot) {
    const std::string key = placeKey(plan.request);
    if (auto kept = cachedPlace(service.days, key)) {
        countCacheHit(service.metrics);
        return kept;
    }
    const auto start = std::chrono::steady_clock::now();
    exporting::PlaceBuild build = exporting::buildPlace(plan, 0);
    countComputed(service.metrics, secondsSince(start));
    // A failed build is not kept, so the next request for the key tries again.
    if (!build.record) {
        whyNot = build.whyNot;
        return nullptr;
    }
    // Shared and const: the cache and running answers can hold the same record, and an answer
    // still using it keeps it alive if the cache lets it go.
    auto record = std::make_shared<const exporting::PlaceRecord>(std::move(*build.record));
    keepPlace(service.days, key, record);
    return record;
}

std::string documentOf(const exporting::PlaceRecord& place, const exporting::DocumentInfo& info,
                       Format format) {
    const exporting::Writer& writer = exporting::formatEntry(format).writer;
    std::ostringstream out;
    writer.begin(out, info);
    exporting::writePlace(out, writer, info, place, 0);
    writer.end(out, info);
    return std::move(out).str();
}

exporting::DocumentInfo infoOf(const Service& service, const exporting::Request& request) {
    exporting::DocumentInfo info = exporting::documentInfoFor(request);
    info.tzdataVersion = service.setting.tzdataVersion;
    info.programVersion = service.setting.programVersion;
    return info;
}

// The plan of a query's ask, with the span held to a request's most days.
exporting::Planning planned(Service& service, const exporting::ExportAsk& ask,
                            events::UtSeconds now) {
    exporting::Planning planning = exporting::planExport(ask, planSetting(service, now));
    if (planning.plan) {
        const exporting::Request& request = planning.plan->request;
        // Both ends count, hence the + 1: 2027-01-01 to 2028-01-01 is 365 + 1 = 366 days and
        // passes, one day more is refused. askOf limits days=, but a span given by from= and to=
        // is first measured here.
        const int days = events::daysBetween(request.from, request.to) + 1;
        if (days > mostRequestDays) {
            planning.refusal = {exporting::Field::days,
                                "that is " + std::to_string(days) + " days; a request may ask " +
                                    "for at most " + std::to_string(mostRequestDays)};
            // Callers test plan to see a refusal, so it must be emptied. request refers into it
            // and must not be used after this.
            planning.plan.reset();
        }
    }
    return planning;
}

TideSources tideSourcesOf(const Service& service) {
    return {service.setting.stations, service.setting.gazetteer};
}

// Runs the stages in turn and returns at the first failure with refusal set. An empty refusal is
// what daysAnswer takes as success, so a failing path has to leave a line there.
Document documentOfQuery(Service& service, const Query& query, Format format) {
    Document document;
    QueryAsk asked = askOfQuery(query, format);
    if (!asked.ask) {
        document.refusal = asked.error;
        return document;
    }
    const TidesAsked tidesAsked = tidesAskedOf(query);
    if (!tidesAsked.error.empty()) {
        document.refusal = tidesAsked.error;
        return document;
    }
    const events::UtSeconds now = service.setting.now();
    const exporting::Planning planning = planned(service, *asked.ask, now);
    if (!planning.plan) {
        document.refusal = planning.refusal.line;
        return document;
    }
    const exporting::ExportPlan& plan = *planning.plan;
    const auto place = placeDays(service, plan, document.refusal);
    if (!place) {
        // Without this text, a failed build that gave no reason would pass for success with an
        // empty body.
        if (document.refusal.empty()) document.refusal = "the days could not be computed";
        return document;
    }
    exporting::DocumentInfo info = infoOf(service, plan.request);
    if (format == Format::html) info.stamp = now;
    // With tides=1, the tides beside the days.
    const DaysWithTides tides =
        daysWithTides(tideSourcesOf(service), tidesAsked, plan, place, info);
    if (!tides.days) {
        document.refusal = tides.whyNot;
        document.status = tides.status;
        return document;
    }
    // A note does not refuse the request; it travels as a header beside the full body.
    if (!tides.note.empty()) document.headers.emplace_back("X-Tides-Note", headerText(tides.note));
    document.body = documentOf(*tides.days, info, format);
    document.placeName = plan.request.places.at(0).name;
    document.firstDay = exporting::dateText(plan.request.from);
    document.where = roundedPlace(plan.request);
    return document;
}

Answer daysAnswer(Service& service, const Query& query, Format format, std::string_view route) {
    Document document = documentOfQuery(service, query, format);
    if (!document.refusal.empty()) return refused(document.refusal, route, document.status);
    Answer a;
    a.route = route;
    a.where = std::move(document.where);
    a.contentType = std::string(contentTypeOf(format));
    a.headers = std::move(document.headers);
    a.body = std::move(document.body);
    return a;
}

// /v1/tides: the place's highs and lows, as `quorvale tides --format json`.
Answer tidesAnswer(Service& service, const Query& query) {
    constexpr std::string_view route = "/v1/tides";
    QueryAsk asked = askOfQuery(query, Format::json);
    if (!asked.ask) return refused(asked.error, route);
    const TidesAsked tidesAsked = tidesAskedOf(query);
    if (!tidesAsked.error.empty()) return refused(tidesAsked.error, route);
    const exporting::Planning planning = planned(service, *asked.ask, service.setting.now());
    if (!planning.plan) return refused(planning.refusal.line, route);
    const TidesBody tides = tidesBody(tideSourcesOf(service), tidesAsked, *planning.plan,
                                      service.setting.programVersion);
    if (tides.status != 200) return refused(tides.error, route, tides.status);
    Answer a;
    a.route = route;
    a.where = roundedPlace(planning.plan->request);
    a.contentType = std::string(contentTypeOf(Format::json));
    a.body = tides.body;
    return a;
}

// The place parameters of a query: what its clock depends on.
std::string placeQueryKey(const Query& query) {
    // from, days, the minutes and tides are left out, so feeds of one place with different spans
    // share a key. The plan kept under it may have been made with another query's minutes: use it
    // for the place and its clock alone.
    Query place;
    for (const QueryParameter& p : query)
        if (p.name == "city" || p.name == "lat" || p.name == "lon" || p.name == "tz" ||
            p.name == "method")
            place.push_back(p);
    return canonicalQuery(place);
}

// The feed's place planned for one day, kept for the accurate method.
std::shared_ptr<const exporting::ExportPlan> feedPlace(Service& service, const Query& query,
                                                       exporting::ExportAsk ask,
                                                       events::UtSeconds now,
                                                       exporting::Refusal& refusal) {
    // The classic plan's own day serves as today in feedClock, so a kept one would go stale; a
    // plan with a time zone gets today from the zone.
    const bool keeps = ask.method == exporting::Method::accurate;
    const std::string key = placeQueryKey(query);
    if (keeps) {
        // The lock covers the lookup alone, not the planning. Two requests may then plan the same
        // place at once; emplace below keeps the first.
        const std::lock_guard lock(service.placesMutex);
        if (const auto found = service.places.find(key); found != service.places.end())
            return found->second;
    }
    // ask is a copy, so the caller's from, to and days stay as given; calendarAnswer still needs
    // them.
    ask.from.reset();
    ask.to.reset();
    ask.days = 1;
    exporting::Planning planning = exporting::planExport(ask, planSetting(service, now));
    if (!planning.plan) {
        refusal = planning.refusal;
        return nullptr;
    }
    auto plan = std::make_shared<const exporting::ExportPlan>(std::move(*planning.plan));
    if (keeps) {
        const std::lock_guard lock(service.placesMutex);
        if (service.places.size() >= mostFeedPlaces) service.places.clear();
        service.places.emplace(key, plan);
    }
    return plan;
}

// secondsLeft keeps 3600 when the place has no time zone, and calendarAnswer sends it as max-age.
struct FeedClock {
    events::LocalDate today;
    events::UtSeconds dayStart = 0;  // today's first instant
    long secondsLeft = 3600;         // to the next local midnight
};

FeedClock feedClock(const exporting::ExportPlan& place, events::UtSeconds now) {
    FeedClock clock;
    if (place.zones.empty() || !place.zones[0]) {
        // The classic clock is planned anew each time: the plan's day is today.
        clock.today = place.request.from;
        // The start of the UT day: now = 100000 gives floor(1.157) * 86400 = 86400.
        clock.dayStart = std::floor(now / 86400) * 86400;
        return clock;
    }
    const events::TimeZone& zone = *place.zones[0];
    clock.today = exporting::localClockAt(zone, std::floor(now)).date;
    // localClockAt rounds to the minute: the last half minute of a day is
    // still that day.
    const events::UtSeconds start = zone.startOfDay(clock.today);
    // At 23:59:40 the rounded clock reads 00:00 of the next date, whose start is 20 seconds ahead
    // of now; stepping back a day gives the date still running.
    if (start > now) clock.today = events::addDays(clock.today, -1);
    clock.dayStart = zone.startOfDay(clock.today);
    // The next start comes from the zone and not from adding 86400, because a day on which clocks
    // change can have 23 or 25 hours.
    const events::UtSeconds next = zone.startOfDay(events::addDays(clock.today, 1));
    // Rounded up so that a cached feed does not expire before midnight: 0.4 seconds left gives 1.
    clock.secondsLeft = std::max(1L, static_cast<long>(std::ceil(next - now)));
    return clock;
}

// Plans twice: feedPlace for one day, enough for the place, the clock and the tag, then planned
// for the real window once the client turns out not to hold the current text. A matching tag thus
// costs no building of days.
Answer calendarAnswer(Service& service, const Query& query, std::string_view ifNoneMatch) {
    constexpr std::string_view route = "/v1/calendar.ics";
    QueryAsk asked = askOfQuery(query, Format::ics);
    if (!asked.ask) return refused(asked.error, route);
    const TidesAsked tidesAsked = tidesAskedOf(query);
    if (!tidesAsked.error.empty()) return refused(tidesAsked.error, route);
    exporting::ExportAsk& ask = *asked.ask;
    const events::UtSeconds now = service.setting.now();
    exporting::Refusal refusal;
    const auto place = feedPlace(service, query, ask, now, refusal);
    if (!place) return refused(refusal.line, route);
    const FeedClock clock = feedClock(*place, now);
    // A from, to or days in the query turns off the rolling window. This must be read before
    // ask.from and ask.days are filled in below.
    const bool windowGiven = ask.from || ask.to || ask.days;
    // Three cases: from= as given; to= or days= without it starts today; nothing given starts
    // feedDaysBack days before today.
    const events::LocalDate windowStart =
        ask.from ? *ask.from
                 : (windowGiven ? clock.today : events::addDays(clock.today, -feedDaysBack));
    Answer a;
    a.route = route;
    a.where = roundedPlace(place->request);
    const std::string tag = feedTag(service.setting.programVersion, service.setting.tzdataVersion,
                                    canonicalQuery(query), windowStart, clock.today);
    a.headers.emplace_back("ETag", tag);
    a.headers.emplace_back("Cache-Control", "public, max-age=" + std::to_string(clock.secondsLeft));
    if (!ifNoneMatch.empty() && tagMatches(ifNoneMatch, tag)) {
        a.status = 304;
        return a;
    }
    if (!windowGiven) {
        ask.from = windowStart;
        ask.days = feedDaysBack + 1 + feedDaysAhead;
    }
    const exporting::Planning planning = planned(service, ask, now);
    // From here a refusal is a new Answer, so the ETag and max-age set on a do not go out with an
    // error.
    if (!planning.plan) return refused(planning.refusal.line, route);
    std::string whyNot;
    const auto days = placeDays(service, *planning.plan, whyNot);
    if (!days) return refused(whyNot, route);
    exporting::DocumentInfo info = infoOf(service, planning.plan->request);
    info.subscription = true;
    // One stamp for the whole day, like the tag, which changes with the date; the present moment
    // here would vary the info under an unchanged tag.
    info.stamp = clock.dayStart;
    // With tides=1, the highs and lows among the periods.
    const DaysWithTides tides =
        daysWithTides(tideSourcesOf(service), tidesAsked, *planning.plan, days, info);
    if (!tides.days) return refused(tides.whyNot, route, tides.status);
    if (!tides.note.empty()) a.headers.emplace_back("X-Tides-Note", headerText(tides.note));
    a.contentType = std::string(contentTypeOf(Format::ics));
    a.body = documentOf(*tides.days, info, Format::ics);
    return a;
}

Answer citiesAnswer(Service& service, const Query& query) {
    constexpr std::string_view route = "/v1/cities";
    for (const QueryParameter& p : query)
        if (p.name != "q" && p.name != "near")
            return refused("unknown parameter '" + p.name + "'; the parameters are q and near",
                           route);
    // The places as the list gives them, the nearest first for near=.
    std::vector<places::WorldPlace> found;
    // Runs parallel to found and is filled for near= alone; the size test below keeps a name
    // search from reading it.
    std::vector<double> distances;
    std::size_t more = 0;
    const std::string* near = parameterOf(query, "near");
    const std::string* q = parameterOf(query, "q");
    std::optional<double> latitude, longitude;
    if (near) {
        const std::size_t comma = near->find(',');
        if (comma != std::string::npos) {
            latitude = exporting::parseNumber(near->substr(0, comma));
            longitude = exporting::parseNumber(near->substr(comma + 1));
        }
        // Without a comma neither number was set, so that case ends here as well. The presence
        // tests come first because the rest reads the values.
        if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
            return refused("near must be LAT,LON in degrees, such as near=41.85,-87.65", route);
    } else if (!q || places::foldName(*q).empty()) {
        return refused("q needs a place's name, such as q=Springfield", route);
    }
    std::string whyNot;
    const places::Gazetteer* gazetteer = service.setting.gazetteer(whyNot);
    if (!gazetteer) return refused(whyNot, route, 503);
    if (near) {
        for (const places::NearPlace& place :
             places::nearestPlaces(*gazetteer, *latitude, *longitude, 10)) {
            found.push_back(place.place);
            distances.push_back(place.distanceKm);
        }
    } else {
        places::Found matches = places::findPlaces(*gazetteer, *q, mostCities);
        found = matches.fits.empty() ? std::move(matches.beginning) : std::move(matches.fits);
        if (matches.fits.empty() && matches.beginningCount > found.size())
            more = matches.beginningCount - found.size();
    }
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < found.size() && i < mostCities; ++i) {
        const places::WorldPlace& place = found[i];
        const std::string title = places::placeTitle(*gazetteer, place);
        // The title goes back in as city=, encoded: "Springfield, IL" becomes
        // city=Springfield%2C%20IL.
        Query feed{{"city", title}};
        nlohmann::json entry = {
            {"name", title},
            {"latitude", place.latitudeDeg},
            {"longitude", place.longitudeDeg},
            {"population", place.population},
            {"zone", place.zone},
            {"calendar", service.setting.publicUrl + "/v1/calendar.ics?" + canonicalQuery(feed)}};
        if (i < distances.size()) entry["distance_km"] = std::round(distances[i] * 10) / 10;
        list.push_back(std::move(entry));
    }
    // The loop stops at 40: with 45 found, 5 are added to more.
    if (found.size() > mostCities) more += found.size() - mostCities;
    nlohmann::json body{{"version", 1}, {"places", list}};
    body["more"] = more;
    return jsonAnswer(200, body, route);
}

// Parses the query first but refuses a malformed one only on reaching a path of the table, so the
// health and metrics paths answer whatever the query.
Answer answerOf(Service& service, const Asked& asked) {
    const std::optional<Query> query = parseQuery(asked.query);
    const std::string_view path = asked.path;
    if (path == "/livez") return jsonAnswer(200, {{"status", "ok"}}, "/livez");
    // Draining fails readiness while /livez stays 200, so traffic can be turned away without the
    // process being taken for dead.
    if (path == "/readyz")
        return service.draining ? jsonAnswer(503, {{"status", "draining"}}, "/readyz")
                                : jsonAnswer(200, {{"status", "ready"}}, "/readyz");
    if (path == "/metrics") {
        Answer a;
        a.route = "/metrics";
        a.contentType = "text/plain; version=0.0.4; charset=utf-8";
        a.body = metricsText(service.metrics);
        return a;
    }
    struct Route {
        std::string_view path;
        int kind;  // 0 days, 1 calendar, 2 cities, 3 tides
        Format format;
    };
    static constexpr Route routes[] = {{"/v1/days", 0, Format::json},
                                       {"/v1/days.csv", 0, Format::csv},
                                       {"/v1/calendar.ics", 1, Format::ics},
                                       {"/v1/cities", 2, Format::json},
                                       {"/v1/tides", 3, Format::json}};
    for (const Route& r : routes) {
        if (path != r.path) continue;
        if (!query) return refused("the query is not well-formed percent-encoded UTF-8", r.path);
        if (r.kind == 0) return daysAnswer(service, *query, r.format, r.path);
        if (r.kind == 1) return calendarAnswer(service, *query, asked.ifNoneMatch);
        if (r.kind == 3) return tidesAnswer(service, *query);
        return citiesAnswer(service, *query);
    }
    if (std::optional<Answer> page = livePageAnswer(service, path, query)) return std::move(*page);
    // The route is the fixed word "other", not the path asked for; logLine writes routes
    // unescaped.
    return refused(
        "no such path: the paths are /, /calendar, /v1/days, /v1/days.csv, /v1/calendar.ics, "
        "/v1/cities, /v1/tides, /livez, /readyz and /metrics",
        "other", 404);
}

// hash is the state to go on from, so feedTag can chain several texts through it. Unsigned
// arithmetic wraps, which the method relies on.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

Service::Service(ServiceSetting given) : setting(std::move(given)) {
    // Reads setting, not given, which has been moved from.
    days.mostDays = setting.cacheDays;
}

// Turns a std::exception thrown by a stage below into a 500 answer, so one failing request does
// not unwind into the caller.
Answer answer(Service& service, const Asked& asked) {
    try {
        return answerOf(service, asked);
    } catch (const std::exception& fault) {
        return refused(std::string("the server failed: ") + fault.what(), "other", 500);
    }
}

Document daysDocument(Service& service, const Query& query, exporting::Format format) {
    return documentOfQuery(service, query, format);
}

// Builds a quoted tag that changes with the program, the time zone data, the query, the local date
// or the window's start. The start stands readable in front: 2027-05-01 becomes 20270501, then a
// hyphen and 16 hex digits.
std::string feedTag(const std::string& programVersion, const std::string& tzdataVersion,
                    const std::string& canonicalQuery, const events::LocalDate& windowStart,
                    const events::LocalDate& today) {
    std::uint64_t hash = fnv1a(programVersion);
    for (const std::string& part : {tzdataVersion, canonicalQuery, exporting::dateText(today)}) {
        // The newline keeps the parts apart; without it "ab" with "c" and "a" with "bc" would hash
        // alike.
        hash = fnv1a(std::string_view("\n", 1), hash);
        hash = fnv1a(part, hash);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    std::string start = exporting::dateText(windowStart);
    std::erase(start, '-');
    return "\"" + start + "-" + hex + "\"";
}

// Walks the comma-separated list of an If-None-Match header and stops at the first match; an empty
// list matches nothing.
bool tagMatches(std::string_view ifNoneMatch, std::string_view tag) {
    while (!ifNoneMatch.empty()) {
        const std::size_t comma = ifNoneMatch.find(',');
        std::string_view one = ifNoneMatch.substr(0, comma);
        ifNoneMatch =
            comma == std::string_view::npos ? std::string_view{} : ifNoneMatch.substr(comma + 1);
        while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
        while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
        if (one == "*") return true;
        // The weak mark is dropped because If-None-Match uses weak comparison: W/"x" matches "x".
        if (one.substr(0, 2) == "W/") one.remove_prefix(2);
        if (one == tag) return true;
    }
    return false;
}

}  // namespace quorvale::server
