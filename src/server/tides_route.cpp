/*
 * Turns a query's tide parameters into a TidesAsked and serves it along one of two paths.
 * daysWithTides puts tides into a copy of a shared place record and fills the tide fields of the
 * document's info; tidesBody computes the tides of the plan's dates and writes them as JSON. Both
 * get the station set through stationsOf first and end with 503 without it. Neither looks at
 * TidesAsked::error, so the caller has to check it before calling them.
 */
#include "server/tides_route.h"

#include <sstream>

#include "events/civil_dates.h"
#include "export/request_text.h"
#include "export/tides_beside_days.h"
#include "tidedays/shipped_stations.h"

namespace quorvale::server {

namespace {

const tidedays::StationSet* stationsOf(const TideSources& sources, std::string& whyNot) {
    return sources.stations ? sources.stations(whyNot) : tidedays::shippedStations(whyNot);
}

// The reason for a failure is dropped here: without a gazetteer the station choice gets null and
// the tides are still answered.
const places::Gazetteer* gazetteerOf(const TideSources& sources) {
    std::string whyNot;
    return sources.gazetteer ? sources.gazetteer(whyNot) : nullptr;
}

}  // namespace

// One error line at most: with tides=2&units=yd the line about tides stands, since the units
// branch writes only into an empty error. Without a units parameter the unit stays empty and is
// handed on so.
TidesAsked tidesAskedOf(const Query& query) {
    TidesAsked asked;
    if (const std::string* tides = parameterOf(query, "tides")) {
        if (*tides == "1")
            asked.tides = true;
        else if (*tides != "0")
            asked.error = "tides must be 1 or 0, not " + exporting::quotedText(*tides);
    }
    if (const std::string* units = parameterOf(query, "units")) {
        if (*units == "m")
            asked.unit = tidedays::HeightUnit::metres;
        else if (*units == "ft")
            asked.unit = tidedays::HeightUnit::feet;
        else if (asked.error.empty())
            asked.error = "units must be m or ft, not " + exporting::quotedText(*units);
    }
    return asked;
}

DaysWithTides daysWithTides(const TideSources& sources, const TidesAsked& asked,
                            const exporting::ExportPlan& plan,
                            std::shared_ptr<const exporting::PlaceRecord> days,
                            exporting::DocumentInfo& info) {
    DaysWithTides result;
    if (!asked.tides) {
        result.days = std::move(days);
        return result;
    }
    const tidedays::StationSet* stations = stationsOf(sources, result.whyNot);
    if (!stations) {
        result.status = 503;
        return result;
    }
    // chooseTideStations writes its result into the plan it is given, so it gets a fresh one
    // holding only the request; the caller's plan is const and stays as it was.
    exporting::ExportPlan chosen;
    chosen.request = plan.request;
    const std::vector<std::string> notes =
        exporting::chooseTideStations(chosen, *stations, asked.unit, gazetteerOf(sources));
    // Set before the check for a station, so the info of a place without one is marked as well.
    info.tides = true;
    info.tideStations = exporting::tideStationLines(chosen);
    if (chosen.tides.empty() || !chosen.tides.front()) {
        result.note = notes.empty() ? std::string() : notes.front();
        result.days = std::move(days);
        return result;
    }
    // The record behind days is const and may have other holders, so the tides go into a copy.
    // days must not be null once tides are asked.
    auto copy = std::make_shared<exporting::PlaceRecord>(*days);
    const int step =
        plan.request.format == exporting::Format::html ? exporting::pageTideStepSeconds : 0;
    result.whyNot = exporting::addTidesBeside(*copy, *chosen.tides.front(), step, true);
    // An empty line means success. On a refusal result.days is still null, and the copy is dropped
    // with whatever was added to it.
    if (!result.whyNot.empty()) {
        result.status = 400;
        return result;
    }
    result.days = std::move(copy);
    return result;
}

TidesBody tidesBody(const TideSources& sources, const TidesAsked& asked,
                    const exporting::ExportPlan& plan, const std::string& programVersion) {
    TidesBody result;
    const tidedays::StationSet* stations = stationsOf(sources, result.error);
    if (!stations) {
        result.status = 503;
        return result;
    }
    const exporting::Request& request = plan.request;
    // Checked before the zone is dereferenced below; a plan without a zone has no clock to divide
    // the tides into days.
    if (plan.zones.empty() || !plan.zones.front()) {
        result.status = 400;
        result.error = "the tides are on the place's own clock: ask them of the accurate method";
        return result;
    }
    const exporting::RequestPlace& place = request.places.at(0);
    const exporting::TideChoice choice = exporting::tidesForPlace(
        *stations, place, request.from, request.to, asked.unit, gazetteerOf(sources));
    if (!choice.tides) {
        result.status = 404;
        result.error = choice.note;
        return result;
    }
    tidedays::TideDaysAsk ask;
    ask.latitudeDeg = place.latitudeDeg;
    ask.longitudeDeg = place.longitudeDeg;
    // Borrowed: the plan holds the zone for the length of the call.
    ask.zone = plan.zones.at(0).get();
    // Both ends count: 2027-05-01 to 2027-05-03 gives three dates, and the same day twice gives
    // one.
    for (events::LocalDate date = request.from; date <= request.to; date = events::nextDate(date))
        ask.dates.push_back(date);
    // Names the station already chosen, so that the tides computed belong to the station and unit
    // written into the document below.
    ask.stationId = choice.tides->station->id;
    tidedays::TideDays tides = tidedays::tideDays(*stations, ask);
    if (!tides.error.empty() || !tides.station) {
        result.status = 400;
        result.error = "the tides of " + place.name + ": " + tides.error;
        return result;
    }
    exporting::TideDocument document;
    document.placeName = place.name;
    document.latitudeDeg = place.latitudeDeg;
    document.longitudeDeg = place.longitudeDeg;
    document.zoneName = place.zone;
    document.zone = plan.zones.at(0);
    document.station = choice.tides->station;
    document.near = *tides.station;
    document.unit = choice.tides->unit;
    document.days = std::move(tides.days);
    document.programVersion = programVersion;
    std::ostringstream out;
    exporting::writeTideJson(out, document);
    result.body = std::move(out).str();
    return result;
}

std::string headerText(const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (c < 0x20 || c > 0x7e) c = '?';
    return shown;
}

}  // namespace quorvale::server
