// The tides in the export's JSON: the place's station once, each day's
// highs and lows at ISO local times and in UTC, heights in the place's unit
// and in metres, as `quorvale tides --format json` gives them.
#include <cmath>

#include "export/json_numbers.h"
#include "export/local_time_text.h"
#include "export/tides_beside_days.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

using json = nlohmann::ordered_json;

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
              {"latitude", jsonRounded(station.latitudeDeg, 6)},
              {"longitude", jsonRounded(station.longitudeDeg, 6)},
              {"distance_km", jsonRounded(place.tides->near.distanceKm, 2)},
              {"bearing_deg", jsonRounded(place.tides->near.bearingDeg, 1)},
              {"datum", wellFormedUtf8(station.datum)},
              {"source", wellFormedUtf8(station.source)},
              {"licence", wellFormedUtf8(station.licence)},
              {"attribution", wellFormedUtf8(station.attribution)}}}};
}

json dayTidesJson(const PlaceRecord& place, const DayRecord& record) {
    json extremes = json::array();
    if (!place.tides || !record.tides) return extremes;
    for (const tides::TideExtreme& extreme : record.tides->day.extremes)
        extremes.push_back(tideExtremeJson(*place.zone, place.tides->unit, extreme));
    return extremes;
}

}  // namespace quorvale::exporting
