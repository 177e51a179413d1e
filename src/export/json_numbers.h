#pragma once
// Numbers and tides as the JSON documents write them.
#include <cmath>
#include <nlohmann/json.hpp>

#include "events/time_zone.h"
#include "tidedays/tide_days.h"

namespace quorvale::exporting {

// Given a value and a count of decimals (0 .. 15); returns the value rounded
// to them, so that a document does not carry a float's noise
// ("0.72000002861"), and never -0.
inline double jsonRounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0 : result;
}

// Given the place's clock, the unit of heights and one high or low; returns
// {"tide": "high"|"low", "local": ISO with offset, to the second, "utc",
// "height" in the unit (feet to 2 decimals, metres to 3), "height_m"}.
nlohmann::ordered_json tideExtremeJson(const events::TimeZone& zone, tidedays::HeightUnit unit,
                                       const tides::TideExtreme& extreme);

// Given a station and how it lies from the place; returns {"id", "name",
// "country", "latitude", "longitude", "distance_km", "bearing_deg", "datum",
// "source", "licence", "attribution"}, its texts as well-formed UTF-8.
nlohmann::ordered_json tideStationJson(const tides::TideStation& station,
                                       const tidedays::StationNear& near);

}  // namespace quorvale::exporting
