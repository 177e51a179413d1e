#pragma once
// The tides of the server: /v1/tides (a place's highs and lows as `quorvale
// tides --format json` gives them) and tides=1 on the days and the calendar
// feed (the export's tides beside the days). The days in the cache stay
// without tides: they are put beside a copy for the answer.
#include <memory>
#include <optional>
#include <string>

#include "export/export_plan.h"
#include "places/places.h"
#include "server/query_text.h"
#include "tidedays/tide_days.h"

namespace quorvale::server {

// What the server reads the stations and the gazetteer with.
struct TideSources {
    // Null: the stations shipped beside the program.
    const tidedays::StationSet* (*stations)(std::string& whyNot) = nullptr;
    // The gazetteer, for the place's country (feet for US places); may be null.
    const places::Gazetteer* (*gazetteer)(std::string& whyNot) = nullptr;
};

// The query's tides=0|1 and units=m|ft.
struct TidesAsked {
    bool tides = false;
    std::optional<tidedays::HeightUnit> unit;
    std::string error;  // a value not known: one line naming the parameter
};
TidesAsked tidesAskedOf(const Query& query);

// With tides asked: the days with each day's tides beside them (a copy),
// and the document's tide facts set in info; a place without a station
// keeps its days as given, note saying why. The days as given without tides
// asked. Null with whyNot when the stations cannot be read (status 503) or
// the predictor refuses (status 400).
struct DaysWithTides {
    std::shared_ptr<const exporting::PlaceRecord> days;
    std::string note;  // no station for the place: why
    int status = 200;
    std::string whyNot;
};
DaysWithTides daysWithTides(const TideSources& sources, const TidesAsked& asked,
                            const exporting::ExportPlan& plan,
                            std::shared_ptr<const exporting::PlaceRecord> days,
                            exporting::DocumentInfo& info);

// /v1/tides: the plan's one place and days as JSON, or the status and line
// of a refusal (404 for a place without a station within 50 km).
struct TidesBody {
    int status = 200;
    std::string body;   // when 200
    std::string error;  // else
};
TidesBody tidesBody(const TideSources& sources, const TidesAsked& asked,
                    const exporting::ExportPlan& plan, const std::string& programVersion);

// A note as an HTTP header's value: printable ASCII, other bytes as '?'.
std::string headerText(const std::string& text);

}  // namespace quorvale::server
