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
    return {{"notice", std::string(tidedays::tideNotice())},
            {"unit", std::string(tidedays::unitSymbol(place.tides->unit))},
            {"station", tideStationJson(*place.tides->station, place.tides->near)}};
}

json dayTidesJson(const PlaceRecord& place, const DayRecord& record) {
    json extremes = json::array();
    if (!place.tides || !record.tides) return extremes;
    for (const tides::TideExtreme& extreme : record.tides->day.extremes)
        extremes.push_back(tideExtremeJson(*place.zone, place.tides->unit, extreme));
    return extremes;
}

}  // namespace quorvale::exporting
