#pragma once
// The tides a place's records carry when the export shows them: the
// station that serves the place and the unit of its heights on the place,
// each day's highs and lows (with the page's curve) beside the day.
#include "tidedays/tide_days.h"

namespace quorvale::exporting {

struct PlaceTides {
    const tidedays::StationSet* stations = nullptr;  // the set the station is in; never null
    const tides::TideStation* station = nullptr;     // in stations; never null
    tidedays::StationNear near;                      // the station seen from the place
    tidedays::HeightUnit unit = tidedays::HeightUnit::metres;
    // The lowest and highest water of the days computed, metres above the
    // station's datum: the page draws every day on this one scale.
    double lowM = 0;
    double highM = 0;
};

struct DayTides {
    tidedays::TideDay day;  // the highs and lows of the day (and the page's curve)
    // The place's first day: what is said once a place is said beside it.
    bool firstOfPlace = false;
};

}  // namespace quorvale::exporting
