// The tides in the export's JSON: the place's station once, each day's
// highs and lows at ISO local times and in UTC, heights in the place's unit
// and in metres, as `quorvale tides --format json` gives them.
#include <cmath>

#include "export/local_time_text.h"
#include "export/tides_beside_days.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

using json = nlohmann::ordered_json;

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0 : result;  // no -0
}

}  // namespace

json placeTidesJson(const PlaceRecord& place) {
    if (!place.tides) return nullptr;
    const tides::TideStation& station = *place.tides->station;
    return {{"notice", std::string(tidedays::tideNotice())},
            {"unit", std::string(tidedays::unitSymbol(place.tides->unit))},
            {"station",
             {{"id", wellFormedUtf8(station.id)},
              {"name", wellFormedUtf8(station.name)},
              {"country", wellFormedUtf8(station.country)},
              {"latitude", rounded(station.latitudeDeg, 6)},
              {"longitude", rounded(station.longitudeDeg, 6)},
              {"distance_km", rounded(place.tides->near.distanceKm, 2)},
              {"bearing_deg", rounded(place.tides->near.bearingDeg, 1)},
              {"datum", wellFormedUtf8(station.datum)},
              {"source", wellFormedUtf8(station.source)},
              {"licence", wellFormedUtf8(station.licence)},
              {"attribution", wellFormedUtf8(station.attribution)}}}};
}

json dayTidesJson(const PlaceRecord& place, const DayRecord& record) {
    json extremes = json::array();
    if (!place.tides || !record.tides) return extremes;
    const bool feet = place.tides->unit == tidedays::HeightUnit::feet;
    for (const tides::TideExtreme& extreme : record.tides->day.extremes) {
        const LocalClock clock = localClockAt(*place.zone, static_cast<double>(extreme.at), 1);
        extremes.push_back({
            {"tide", std::string(tideKind(extreme))},
            {"local", isoLocalSecondsText(clock)},
            {"utc", isoUtcText(clock)},
            {"height",
             rounded(tidedays::heightIn(place.tides->unit, extreme.heightM), feet ? 2 : 3)},
            {"height_m", rounded(extreme.heightM, 4)},
        });
    }
    return extremes;
}

}  // namespace quorvale::exporting
