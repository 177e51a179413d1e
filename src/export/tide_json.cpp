// The tides as JSON: the place, the station with its source and licence,
// the notice, and each day's highs and lows at ISO local times with their
// offsets and in UTC, heights in the document's unit and in metres.
#include <cmath>
#include <nlohmann/json.hpp>

#include "export/json_numbers.h"
#include "export/local_time_text.h"
#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

using json = nlohmann::ordered_json;

}  // namespace

// Kept outside the unnamed namespace because dayTidesJson builds its entries with it too, so a key
// changed here changes both outputs.
json tideExtremeJson(const events::TimeZone& zone, tidedays::HeightUnit unit,
                     const tides::TideExtreme& extreme) {
    // One clock reading supplies both the local and the UTC text, so the two name the same
    // instant.
    const LocalClock clock = localClockAt(zone, static_cast<double>(extreme.at), 1);
    // Feet take 2 decimals and metres 3, a foot being the smaller unit; height_m is given in
    // either case, to 4 decimals.
    const bool feet = unit == tidedays::HeightUnit::feet;
    // The library turns a braced list into an object only if every element is a pair led by a
    // string; one element of another shape would make it an array. ordered_json keeps the keys in
    // the order written.
    return {
        {"tide", std::string(tideKind(extreme))},
        {"local", isoLocalSecondsText(clock)},
        {"utc", isoUtcText(clock)},
        {"height", jsonRounded(tidedays::heightIn(unit, extreme.heightM), feet ? 2 : 3)},
        {"height_m", jsonRounded(extreme.heightM, 4)},
    };
}

// The library's dump throws on text that is not valid UTF-8, so the station's strings pass through
// wellFormedUtf8 first. Distance and bearing come from near, as they depend on the place and not
// on the station alone.
json tideStationJson(const tides::TideStation& station, const tidedays::StationNear& near) {
    return {{"id", wellFormedUtf8(station.id)},
            {"name", wellFormedUtf8(station.name)},
            {"country", wellFormedUtf8(station.country)},
            {"latitude", jsonRounded(station.latitudeDeg, 6)},
            {"longitude", jsonRounded(station.longitudeDeg, 6)},
            {"distance_km", jsonRounded(near.distanceKm, 2)},
            {"bearing_deg", jsonRounded(near.bearingDeg, 1)},
            {"datum", wellFormedUtf8(station.datum)},
            {"source", wellFormedUtf8(station.source)},
            {"licence", wellFormedUtf8(station.licence)},
            {"attribution", wellFormedUtf8(station.attribution)}};
}

void writeTideJson(std::ostream& out, const TideDocument& document) {
    const tides::TideStation& station = *document.station;
    // A default json is null; starting from an array makes a document without days give [], and
    // likewise the extremes of a day without any.
    json days = json::array();
    for (const tidedays::TideDay& day : document.days) {
        json extremes = json::array();
        for (const tides::TideExtreme& extreme : day.extremes) {
            extremes.push_back(tideExtremeJson(*document.zone, document.unit, extreme));
        }
        days.push_back({{"date", dateText(day.date)},
                        {"weekday", std::string(weekdayText(day.date))},
                        {"extremes", std::move(extremes)}});
    }
    const json document_ = {
        {"notice", std::string(tidedays::tideNotice())},
        {"place",
         {{"name", wellFormedUtf8(document.placeName)},
          {"latitude", jsonRounded(document.latitudeDeg, 6)},
          {"longitude", jsonRounded(document.longitudeDeg, 6)},
          {"zone", document.zoneName}}},
        {"station", tideStationJson(station, document.near)},
        {"unit", std::string(tidedays::unitSymbol(document.unit))},
        {"days", std::move(days)},
    };
    // The whole text is built before anything reaches out, so an exception from dump leaves no
    // half-written document.
    out << document_.dump(2) << "\n";
}

}  // namespace quorvale::exporting
