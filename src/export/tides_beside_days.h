#pragma once
// The tides beside an export's days: the station of each place chosen once
// when the run is planned, each day's highs and lows put beside the day as
// the place's days are built, and what the writers show of them (a short
// text of a day's tides, the station's line, the notice).
#include <optional>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "export/tide_writers.h"
#include "places/places.h"
#include "tidedays/tide_days.h"

namespace quorvale::exporting {

// The page's tide curve: a point every quarter hour (3 units of its chart).
inline constexpr int pageTideStepSeconds = 900;

struct TideChoice {
    std::optional<PlaceTides> tides;  // none: no station serves the place
    std::string note;                 // when none: why, one line for the user
};

// Given the stations, a place of the request, its first and last day, the
// unit asked (none: feet for a US place, else metres) and the gazetteer (it
// names the place's country; may be null, the station's country then
// decides); returns the place's station within 50 km, or the note that says
// why it has none ("no tide station within 50 km of Bemidji, MN, US; the
// nearest is ...", or the years the station's tables cover).
// Given the gazetteer (may be null), a place (degrees) and its station;
// returns the unit its heights are said in: feet where the nearest
// gazetteer place (without a gazetteer, the station) is in the US or its
// territories, metres elsewhere.
tidedays::HeightUnit heightUnitOfPlace(const places::Gazetteer* gazetteer, double latitudeDeg,
                                       double longitudeDeg, const tides::TideStation& station);

TideChoice tidesForPlace(const tidedays::StationSet& stations, const RequestPlace& place,
                         events::LocalDate from, events::LocalDate to,
                         std::optional<tidedays::HeightUnit> unit,
                         const places::Gazetteer* gazetteer);

// The same for every place of the plan, into plan.tides; returns the notes
// of the places without tides, in the request's order.
std::vector<std::string> chooseTideStations(ExportPlan& plan, const tidedays::StationSet& stations,
                                            std::optional<tidedays::HeightUnit> unit,
                                            const places::Gazetteer* gazetteer);

// Given a plan with tides chosen; returns the line of each place's station
// for DocumentInfo::tideStations ("Key West, FL, US: Key West, Florida
// (noaa/8724580), 1 km SW of the place; heights in ft above MLLW. Source:
// ...; licence: public domain.").
std::vector<std::string> tideStationLines(const ExportPlan& plan);

// Given a place's record with its days built, its tides, the curve's step
// (pageTideStepSeconds for the page, 0 for no curve) and whether the days
// start the place's span; sets record.tides and each day's tides. Returns
// the predictor's refusal, else empty.
std::string addTidesBeside(PlaceRecord& record, const PlaceTides& tides, int curveStepSeconds,
                           bool firstDays);

// The tide writers' document of a place with tides (its days left empty),
// so that the export names heights and stations as `quorvale tides` does.
TideDocument tideDocumentOf(const PlaceRecord& place);

// "H 05:26 0.9 ft; L 09:51 0.5 ft": a day's highs and lows on the place's
// clock; empty for a day without tides.
std::string dayTidesText(const PlaceRecord& place, const DayRecord& record,
                         HourClock hours = HourClock::h24);

// The notice, the station and its source and licence, as one text.
std::string placeTideNote(const PlaceRecord& place);

}  // namespace quorvale::exporting
