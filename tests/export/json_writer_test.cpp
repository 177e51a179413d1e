/*
 * Writes sample Chicago places through the JSON writer, parses the result back and checks its
 * shape key by key. jsonOf gives an ordered document, so keysOf can compare key lists in the order
 * they were written, and isInstant checks that the local and UTC halves of a time agree. One test
 * walks a document of two places down to each period, then looks at a few known times; the other
 * covers no places, a classic day and a name that is not UTF-8.
 */
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "export/formats.h"
#include "export/rating.h"
#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

using json = nlohmann::ordered_json;  // the keys in the order written

json jsonOf(const std::vector<PlaceRecord>& places) {
    DocumentInfo info;
    info.tzdataVersion = "2025b";
    info.programVersion = "2.0.0";
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::json).writer, info, places);
    return json::parse(out.str());  // throws, failing the test, on anything but one document
}

std::vector<std::string> keysOf(const json& object) {
    std::vector<std::string> keys;
    for (auto item = object.begin(); item != object.end(); ++item) keys.push_back(item.key());
    return keys;
}

// An instant: {"local": "2027-03-13T03:00:00-06:00", "utc": "2027-03-13T09:00:00Z"}, the
// two the same second.
bool isInstant(const json& value) {
    // The key check comes first because value is const, and operator[] on a const object must not
    // be asked for a key it does not have.
    if (!value.is_object() || keysOf(value) != std::vector<std::string>{"local", "utc"})
        return false;
    const std::string local = value["local"], utc = value["utc"];
    if (local.size() != 25 || local[10] != 'T' || (local[19] != '-' && local[19] != '+'))
        return false;
    if (utc.size() != 20 || utc[10] != 'T' || utc.back() != 'Z') return false;
    // The sign covers the minutes as well as the hours: -06:00 gives -360.
    const int offsetMinutes = (local[19] == '-' ? -1 : 1) * (std::stoi(local.substr(20, 2)) * 60 +
                                                             std::stoi(local.substr(23, 2)));
    const auto minutesOfDay = [](const std::string& t) {
        return std::stoi(t.substr(11, 2)) * 60 + std::stoi(t.substr(14, 2));
    };
    // Compares times of day, so the remainder by 1440 takes up a change of date between the two.
    // 03:00 at -06:00 and 09:00Z give 180 - 540 + 360 = 0; 19:00 at -05:00 and 00:00Z give 1140 -
    // 0 + 300 = 1440, which also leaves 0.
    const int difference = (minutesOfDay(local) - minutesOfDay(utc) - offsetMinutes) % 1440;
    return difference == 0 && local.substr(17, 2) == utc.substr(17, 2);
}

TEST(JsonWriter, TheDocumentHasItsDocumentedShape) {
    PlaceRecord second = testing::chicagoMarchPlace("Evanston, IL, US");
    // Five decimals, to show further down that the latitude comes back with none of them lost.
    second.latitudeDeg = 42.04114;
    const json doc = jsonOf({testing::chicagoMarchPlace(), second});

    EXPECT_EQ(keysOf(doc),
              (std::vector<std::string>{"method", "tzdata", "program", "major_minutes",
                                        "minor_minutes", "rating_rule", "filters", "places"}));
    EXPECT_EQ(doc["filters"], json::parse(R"({"periods": "all", "sun_up_only": false,
                                              "min_rating": null})"));
    EXPECT_EQ(doc["method"], "accurate");
    EXPECT_EQ(doc["tzdata"], "2025b");
    EXPECT_EQ(doc["rating_rule"], std::string(ratingRule));
    ASSERT_EQ(doc["places"].size(), 2u);
    EXPECT_EQ(doc["places"][1]["name"], "Evanston, IL, US");
    EXPECT_EQ(doc["places"][1]["latitude"], 42.04114);

    for (const json& place : doc["places"]) {
        EXPECT_EQ(keysOf(place),
                  (std::vector<std::string>{"name", "latitude", "longitude", "elevation_m",
                                            "height_above_horizon_m", "zone", "days"}));
        EXPECT_EQ(place["zone"], "America/Chicago");
        ASSERT_EQ(place["days"].size(), 3u);
        for (const json& day : place["days"]) {
            // The key lists are compared whole, so a key added, renamed or moved fails here.
            EXPECT_EQ(keysOf(day),
                      (std::vector<std::string>{"date", "weekday", "skipped", "start", "end",
                                                "events", "sun_all_day", "moon_all_day", "moon",
                                                "phases", "periods", "rating"}));
            EXPECT_TRUE(isInstant(day["start"]) && isInstant(day["end"]));
            EXPECT_EQ(keysOf(day["events"]),
                      (std::vector<std::string>{"moon_overhead", "moon_underfoot", "moonrise",
                                                "moonset", "sunrise", "sunset", "solar_noon"}));
            // A kind with no event that day has an empty array rather than a missing key or null.
            for (const auto& [kind, times] : day["events"].items()) {
                ASSERT_TRUE(times.is_array()) << kind;
                EXPECT_LE(times.size(), 2u);
                for (const json& time : times) EXPECT_TRUE(isInstant(time)) << time;
            }
            EXPECT_TRUE(day["sun_all_day"].is_null());
            EXPECT_EQ(
                keysOf(day["moon"]),
                (std::vector<std::string>{"illumination", "phase", "age_days", "phase_angle_deg"}));
            for (const json& period : day["periods"]) {
                EXPECT_EQ(keysOf(period), (std::vector<std::string>{"kind", "event", "start",
                                                                    "peak", "end", "near_sun"}));
                EXPECT_TRUE(period["kind"] == "major" || period["kind"] == "minor");
                EXPECT_TRUE(isInstant(period["start"]) && isInstant(period["end"]));
                // Characters 16 to 18 are the colon and the seconds, so the peak must fall on a
                // whole minute.
                EXPECT_EQ(period["peak"]["local"].get<std::string>().substr(16, 3), ":00");
                EXPECT_TRUE(period["near_sun"].is_boolean());
            }
            EXPECT_EQ(keysOf(day["rating"]),
                      (std::vector<std::string>{"score", "peak", "area_hours", "label"}));
            // The label has to follow from the score as written, so that a reader of the file can
            // work it out again: a score written as 0.75 must say VG.
            EXPECT_EQ(day["rating"]["label"],
                      std::string(labelText(labelFor(day["rating"]["score"].get<double>()))));
        }
    }
    const json& last = doc["places"][0]["days"][2];
    EXPECT_EQ(last["date"], "2027-03-15");
    EXPECT_EQ(last["events"]["moonset"], json::array());  // a day can hold none of a kind
    EXPECT_EQ(
        last["events"]["moon_overhead"],
        json::array({{{"local", "2027-03-15T05:40:00-05:00"}, {"utc", "2027-03-15T10:40:00Z"}}}));
    // The second day ends at midnight of the date after it, now at -05:00 because the clocks went
    // forward during that day.
    EXPECT_EQ(doc["places"][0]["days"][1]["end"]["local"], "2027-03-15T00:00:00-05:00");
}

TEST(JsonWriter, NoPlacesAndTheClassicDayStillMakeOneDocument) {
    EXPECT_EQ(jsonOf({})["places"], json::array());

    PlaceRecord classic = testing::chicagoMarchPlace();
    classic.days.resize(1);
    classic.days[0].classic = ClassicTimes{" 5:07", "17:31", "Central Standard Time"};
    // Copied out by value, since the document it is taken from is a temporary.
    const json day = jsonOf({classic})["places"][0]["days"][0];
    EXPECT_EQ(day["classic"], json({{"overhead", " 5:07"},
                                    {"underfoot", "17:31"},
                                    {"zone_label", "Central Standard Time"}}));
    EXPECT_TRUE(day["moon"].is_null());

    // 0x82 on its own is not valid UTF-8, which JSON text must be, so it comes out as U+FFFD, the
    // octets EF BF BD.
    PlaceRecord odd = testing::chicagoMarchPlace("Caf\x82 Lake");  // a code page 437 byte
    EXPECT_EQ(jsonOf({odd})["places"][0]["name"], "Caf\xef\xbf\xbd Lake");
}

}  // namespace
}  // namespace quorvale::exporting
