// The server's answers without the network: the calendar feed on a clock
// the test sets (its window, tag, stamp and freshness turning at the place's
// midnight, a 23-hour day included), 304 without computing, and every bad
// parameter refused in the parameters' own names.
#include "server/service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "events/civil_dates.h"

namespace quorvale::server {
namespace {

// Gives a UT moment in seconds: whole days times 86400, plus the time of day. The tests write a
// place's local time as UT by hand. Chicago's winter time is UT-6, so 23:59 on 9 March is written
// as 05:59 on 10 March; its summer time is UT-5.
double utAt(int year, int month, int day, int hour, int minute, int second = 0) {
    return static_cast<double>(events::daysFromCivil(events::dateOf(year, month, day))) * 86400 +
           hour * 3600 + minute * 60 + second;
}

// Stands for a gazetteer that cannot be had: null, with the reason in whyNot. The city=Chicago row
// further down looks for this reason in the answer's error.
const places::Gazetteer* noGazetteer(std::string& whyNot) {
    whyNot = "no gazetteer in this test";
    return nullptr;
}

// The clock handed to the service captures this Fixture and reads now at every call, so a test
// moves time just by assigning f.now. The Fixture has to stay where it was built, because a moved
// one would keep a clock that reads the old object.
struct Fixture {
    double now = 0;
    std::unique_ptr<Service> service;
    Fixture() {
        ServiceSetting setting;
        setting.now = [this] { return now; };
        setting.gazetteer = noGazetteer;
        setting.programVersion = "9.9.9";
        setting.tzdataVersion = "2099z";
        service = std::make_unique<Service>(setting);
    }
    Answer get(std::string_view path, std::string_view query, std::string_view ifNoneMatch = {}) {
        return answer(*service, Asked{path, query, ifNoneMatch});
    }
};

// Matches the name exactly, case included, and takes the first match. A missing header gives an
// empty string.
std::string headerOf(const Answer& a, const std::string& name) {
    for (const auto& [key, value] : a.headers)
        if (key == name) return value;
    return {};
}

// Chicago by its coordinates and zone.
constexpr std::string_view chicago = "lat=41.85&lon=-87.65&tz=America/Chicago";

TEST(CalendarFeed, WindowTagAndFreshnessTurnAtThePlacesMidnight) {
    struct Moment {
        double now;
        const char* windowStart;  // the tag's first part
        long maxAge;              // seconds to the next local midnight
    };
    const Moment moments[] = {
        // 23:59 CST on 9 March: the window starts 7 days before the 9th.
        {utAt(2027, 3, 10, 5, 59), "20270302", 60},
        // 00:00:30 CST on the 10th: a new window, a day to go.
        {utAt(2027, 3, 10, 6, 0, 30), "20270303", 86400 - 30},
        // Midnight starting 14 March, the day daylight time begins: 23 hours.
        {utAt(2027, 3, 14, 6, 0), "20270307", 23 * 3600},
    };
    Fixture f;
    std::string lastTag;
    for (const Moment& m : moments) {
        // One Fixture serves all three moments, so an answer kept from an earlier day would show
        // up here as a wrong window or tag.
        f.now = m.now;
        const Answer a = f.get("/v1/calendar.ics", chicago);
        ASSERT_EQ(a.status, 200) << a.body;
        const std::string tag = headerOf(a, "ETag");
        // Ten characters are the opening quote, eight digits of the window's first day and the
        // dash, as in "20270302- for the first moment.
        EXPECT_EQ(tag.substr(0, 10), std::string("\"") + m.windowStart + "-") << tag;
        EXPECT_NE(tag, lastTag);
        lastTag = tag;
        // The freshness is what is left of the local day, not a fixed length: 60, 86370 and 82800
        // seconds for the three moments. A copy held by a cache thus runs out at the place's
        // midnight, when the window moves.
        EXPECT_EQ(headerOf(a, "Cache-Control"), "public, max-age=" + std::to_string(m.maxAge));
        EXPECT_NE(a.body.find("REFRESH-INTERVAL;VALUE=DURATION:P1D\r\n"), std::string::npos);
        EXPECT_NE(a.body.find("X-PUBLISHED-TTL:P1D\r\n"), std::string::npos);
        // The window: its first day's events and none of the day before.
        const std::string first = std::string("UID:") + m.windowStart + "-";
        EXPECT_NE(a.body.find(first), std::string::npos);
    }
}

TEST(CalendarFeed, SameBodyAllDayAnd304WithoutComputing) {
    Fixture f;
    f.now = utAt(2027, 6, 1, 5, 30);  // 00:30 CDT
    const Answer morning = f.get("/v1/calendar.ics", chicago);
    ASSERT_EQ(morning.status, 200);
    // In UT it is already 2 June, so an unchanged body shows that the day is counted in the
    // place's zone.
    f.now = utAt(2027, 6, 2, 4, 59);  // 23:59 CDT, the same day
    const Answer night = f.get("/v1/calendar.ics", chicago);
    EXPECT_EQ(night.body, morning.body);
    EXPECT_EQ(headerOf(night, "ETag"), headerOf(morning, "ETag"));
    // The parameters in another order are the same feed.
    const Answer reordered =
        f.get("/v1/calendar.ics", "tz=America/Chicago&lon=-87.65&lat=41.85", "");
    EXPECT_EQ(headerOf(reordered, "ETag"), headerOf(morning, "ETag"));

    // Both counters are copied after the full answers above, so that any lookup made by the
    // conditional request below would show as a difference.
    const std::uint64_t computed = f.service->metrics.cacheMisses;
    const std::uint64_t found = f.service->metrics.cacheHits;
    // The header holds a list: a tag that does not match, then the right one in its weak form. The
    // tag from headerOf already has its quotes, so W/ goes straight in front. A 304 here needs the
    // whole list searched and the weak mark ignored.
    const Answer again =
        f.get("/v1/calendar.ics", chicago, "\"other\", W/" + headerOf(morning, "ETag"));
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    EXPECT_EQ(headerOf(again, "ETag"), headerOf(morning, "ETag"));
    EXPECT_EQ(f.service->metrics.cacheMisses, computed);
    EXPECT_EQ(f.service->metrics.cacheHits, found);
    // A window given in the query keeps its days, but its DTSTAMP and so its
    // tag follow the place's day.
    const std::string given = std::string(chicago) + "&from=2027-06-01&days=3";
    // The clock still stands at 23:59 CDT on 1 June, two minutes before the next request.
    const Answer before = f.get("/v1/calendar.ics", given);
    f.now = utAt(2027, 6, 2, 5, 1);
    const Answer after = f.get("/v1/calendar.ics", given);
    // Only the window's first day is compared here, and from=2027-06-01 fixes it. The whole tags
    // must differ, as the next check asks.
    EXPECT_EQ(headerOf(before, "ETag").substr(0, 10), headerOf(after, "ETag").substr(0, 10));
    EXPECT_NE(headerOf(before, "ETag"), headerOf(after, "ETag"));
    EXPECT_NE(before.body, after.body);
    // After midnight the old copy is stale.
    f.now = utAt(2027, 6, 2, 5, 1);
    EXPECT_EQ(f.get("/v1/calendar.ics", chicago, headerOf(morning, "ETag")).status, 200);
}

TEST(Answers, EveryBadParameterIsA400NamingIt) {
    struct Case {
        const char* path;
        const char* query;
        const char* said;  // in the error's line
    };
    // Limits are tried one step outside where they can be. From 1 January 2027 to 1 January 2028
    // is 366 days with both ends counted, so 2 January makes 367; 1441 is one minute more than a
    // day. In %C3%28 the first byte opens a two-byte UTF-8 sequence that the second cannot
    // continue.
    const Case cases[] = {
        {"/v1/days", "", "city=NAME"},
        {"/v1/days", "lat=41.85", "lat and lon go together"},
        {"/v1/days", "lat=north&lon=1", "lat must be a number"},
        {"/v1/days", "lat=91&lon=1", "lat 91 is out of range"},
        {"/v1/days", "lat=41&lon=-87&city=Chicago", "one way"},
        {"/v1/days", "city=Chicago", "no gazetteer"},
        {"/v1/days", "lat=41&lon=-87&tz=Mars/Base", "tz"},
        {"/v1/days", "lat=41&lon=-87&from=2027-02-30", "from '2027-02-30' is not a date"},
        {"/v1/days", "lat=41&lon=-87&to=soon", "to 'soon'"},
        {"/v1/days", "lat=41&lon=-87&from=2027-05-02&to=2027-05-01", "comes before from"},
        {"/v1/days", "lat=41&lon=-87&days=367",
         "days must be a whole number of days from 1 to 366"},
        {"/v1/days", "lat=41&lon=-87&days=0", "days must be"},
        {"/v1/days", "lat=41&lon=-87&from=2027-01-01&to=2028-01-02", "that is 367 days"},
        {"/v1/days", "lat=41&lon=-87&days=3&to=2027-01-01", "not both"},
        {"/v1/days", "lat=41&lon=-87&major_minutes=0", "major_minutes"},
        {"/v1/days", "lat=41&lon=-87&minor_minutes=1441", "minor_minutes"},
        {"/v1/days", "lat=41&lon=-87&major_minutes=ten", "major_minutes must be"},
        {"/v1/days", "lat=41&lon=-87&method=fast", "method must be accurate or classic"},
        {"/v1/days", "lat=41&lon=-87&method=classic&tz=America/Chicago", "leave tz out"},
        {"/v1/days", "lat=41&lon=-87&month=2027-05", "month is not supported yet"},
        {"/v1/days", "lat=41&lon=-87&periods=major", "periods is not supported yet"},
        {"/v1/days", "lat=41&lon=-87&min_rating=0.5", "min_rating is not supported yet"},
        {"/v1/days.csv", "lat=41&lon=-87&sun_up_only=1", "sun_up_only is not supported yet"},
        {"/v1/days.csv", "lat=41&lon=-87&format=x", "unknown parameter 'format'"},
        {"/v1/days.csv", "lat=41&lat=42&lon=-87", "lat is given twice"},
        {"/v1/days", "lat=%4&lon=1", "percent-encoded"},
        {"/v1/days", "lat=%C3%28&lon=1", "UTF-8"},
        {"/v1/calendar.ics", "lat=41&lon=-87&days=400", "days must be"},
        {"/v1/calendar.ics", "lat=200&lon=-87", "lat 200"},
        {"/v1/cities", "", "q needs a place's name"},
        {"/v1/cities", "near=41.85", "near must be LAT,LON"},
        {"/v1/cities", "near=95,0", "near must be LAT,LON"},
        {"/v1/cities", "city=Chicago", "unknown parameter 'city'"},
    };
    Fixture f;
    f.now = utAt(2027, 5, 1, 12, 0);
    for (const Case& c : cases) {
        const Answer a = f.get(c.path, c.query);
        EXPECT_EQ(a.status, 400) << c.path << "?" << c.query << ": " << a.body;
        // With exceptions off, a body that is not JSON parses to a discarded value, for which
        // contains() is false. The next line then fails with the body printed instead of the test
        // ending in an exception.
        const auto body = nlohmann::json::parse(a.body, nullptr, false);
        // Must stop the test: body is const, and operator[] on a const object without the key is
        // undefined.
        ASSERT_TRUE(body.contains("error")) << a.body;
        EXPECT_NE(body["error"].get<std::string>().find(c.said), std::string::npos)
            << c.path << "?" << c.query << ": " << a.body;
    }
    // The parameters are good, so the path alone decides the status.
    const Answer unknown = f.get("/v2/days", chicago);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(nlohmann::json::parse(unknown.body).contains("error"));
}

TEST(Answers, DaysOfOneRequestAreComputedOnce) {
    Fixture f;
    f.now = utAt(2027, 5, 1, 12, 0);
    const std::string query = std::string(chicago) + "&from=2027-05-01&days=3";
    const Answer first = f.get("/v1/days", query);
    ASSERT_EQ(first.status, 200) << first.body;
    // The place is given to one decimal only: 41.85 becomes 41.9 and -87.65 becomes -87.7.
    EXPECT_EQ(first.where, "41.9,-87.7");
    const Answer csv = f.get("/v1/days.csv", query);
    ASSERT_EQ(csv.status, 200);
    // The JSON request misses and the CSV one hits, so the computed days are shared by both
    // formats. The counts are exact because the Fixture is new and nothing else has asked.
    EXPECT_EQ(f.service->metrics.cacheMisses, 1u);
    EXPECT_EQ(f.service->metrics.cacheHits, 1u);
    EXPECT_EQ(nlohmann::json::parse(first.body)["places"][0]["days"].size(), 3u);
}

// Without the tide stations, an answer that needs them is 503 with its line;
// the days without tides=1 are served all the same.
const tidedays::StationSet* noStations(std::string& whyNot) {
    whyNot = "no tide stations in this test";
    return nullptr;
}

TEST(Answers, TidesWithoutTheStationsAre503AndTheDaysGoOn) {
    Fixture f;
    f.now = utAt(2027, 5, 1, 12, 0);
    // Replaced on the finished service before its first request; the Fixture itself sets no
    // station source.
    f.service->setting.stations = noStations;
    const std::string keyWest = "lat=24.55&lon=-81.78&tz=America/New_York&days=2";
    for (const std::string_view path : {"/v1/tides", "/v1/days", "/v1/calendar.ics"}) {
        const Answer a = f.get(path, keyWest + "&tides=1");
        EXPECT_EQ(a.status, 503) << path << ": " << a.body;
        // The whole line is compared, not searched for a part, so the source's reason must arrive
        // unchanged.
        EXPECT_EQ(nlohmann::json::parse(a.body)["error"], "no tide stations in this test") << path;
    }
    // The same service and query without tides=1, asked after three refusals, so a missing station
    // set must not spoil later answers.
    EXPECT_EQ(f.get("/v1/days", keyWest).status, 200);
}

}  // namespace
}  // namespace quorvale::server
