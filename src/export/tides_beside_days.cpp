// The tides beside an export's days: the station chosen for each place
// before any day is built, and the highs and lows dealt out to the days.
#include "export/tides_beside_days.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "events/civil_dates.h"
#include "export/local_time_text.h"

namespace quorvale::exporting {

namespace {

// The country of the gazetteer's place nearest the point, else the station's.
}  // namespace

// The place's country goes before the station's because the nearest station may lie across a
// border. A null gazetteer, or one that finds nothing, falls back to the station.
tidedays::HeightUnit heightUnitOfPlace(const places::Gazetteer* gazetteer, double latitudeDeg,
                                       double longitudeDeg, const tides::TideStation& station) {
    if (gazetteer) {
        const std::vector<places::NearPlace> near =
            places::nearestPlaces(*gazetteer, latitudeDeg, longitudeDeg, 1);
        if (!near.empty()) return tidedays::heightUnitFor(near.front().place.country);
    }
    return tidedays::heightUnitFor(station.country);
}

// Gives either tides or a note that says why there are none. The dates serve only to check the
// years covered; no day is computed here.
TideChoice tidesForPlace(const tidedays::StationSet& stations, const RequestPlace& place,
                         events::LocalDate from, events::LocalDate to,
                         std::optional<tidedays::HeightUnit> unit,
                         const places::Gazetteer* gazetteer) {
    TideChoice choice;
    tidedays::TideDaysAsk ask;
    ask.latitudeDeg = place.latitudeDeg;
    ask.longitudeDeg = place.longitudeDeg;
    // No dates: the station alone is chosen.
    const tidedays::TideDays found = tidedays::tideDays(stations, ask);
    // Must come before found.station is dereferenced below.
    if (found.noStation != tidedays::NoStation::none) {
        choice.note =
            tidedays::whyNoStation(stations, found, place.name, "") + "; its days go without tides";
        return choice;
    }
    const tides::TideStation& station = stations.stations[found.station->station];
    // The check is all or nothing: one day outside the tables leaves the place without tides for
    // the whole request. A station without node tables is not limited here.
    if (station.nodeTables) {
        const int first = station.nodeTables->firstYear;
        // The last year is inclusive: 50 years from 2000 end in 2049. A request ending on 31
        // December 2049 is then turned down, as the day after it is in 2050.
        const int last = first + station.nodeTables->years - 1;
        // A day's tides may reach into the day after it.
        if (events::yearOf(from) < first || events::yearOf(events::addDays(to, 1)) > last) {
            choice.note = "the tides of " + place.name + " from " + station.name + " (" +
                          station.id + ") cover the years " + std::to_string(first) + " to " +
                          std::to_string(last) + "; its days go without tides";
            return choice;
        }
    }
    PlaceTides tides;
    // Both pointers reach into the caller's station set, which must outlive the plan and keep its
    // vector of stations unchanged.
    tides.stations = &stations;
    tides.station = &station;
    tides.near = *found.station;
    tides.unit =
        unit ? *unit : heightUnitOfPlace(gazetteer, place.latitudeDeg, place.longitudeDeg, station);
    choice.tides = tides;
    return choice;
}

// Keeps plan.tides parallel to request.places, which tideStationLines relies on to pair them by
// index. Clearing first lets a second call replace the choices instead of adding to them.
std::vector<std::string> chooseTideStations(ExportPlan& plan, const tidedays::StationSet& stations,
                                            std::optional<tidedays::HeightUnit> unit,
                                            const places::Gazetteer* gazetteer) {
    std::vector<std::string> notes;
    plan.tides.clear();
    for (const RequestPlace& place : plan.request.places) {
        TideChoice choice =
            tidesForPlace(stations, place, plan.request.from, plan.request.to, unit, gazetteer);
        if (!choice.tides) notes.push_back(std::move(choice.note));
        // Pushed even when empty, or later places would take the wrong station.
        plan.tides.push_back(choice.tides);
    }
    return notes;
}

// Fills only what the shared text helpers need; days, curve step, version and stamp keep their
// defaults. Without tides the station stays null, and tideStationLine and tideSourceLine
// dereference it, so callers check place.tides first.
TideDocument tideDocumentOf(const PlaceRecord& place) {
    TideDocument document;
    document.placeName = place.name;
    document.latitudeDeg = place.latitudeDeg;
    document.longitudeDeg = place.longitudeDeg;
    document.zoneName = place.zoneName;
    document.zone = place.zone;
    if (place.tides) {
        document.station = place.tides->station;
        document.near = place.tides->near;
        document.unit = place.tides->unit;
    }
    return document;
}

std::vector<std::string> tideStationLines(const ExportPlan& plan) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < plan.tides.size() && i < plan.request.places.size(); ++i) {
        if (!plan.tides[i]) continue;
        PlaceRecord place;
        place.name = plan.request.places[i].name;
        place.tides = plan.tides[i];
        const TideDocument document = tideDocumentOf(place);
        lines.push_back(place.name + ": " + tideStationLine(document) + ". " +
                        tideSourceLine(document));
    }
    return lines;
}

// Returns an empty string on success, otherwise a message. Both failure returns come before the
// first write to record, so a failed call leaves it as it was.
std::string addTidesBeside(PlaceRecord& record, const PlaceTides& tides, int curveStepSeconds,
                           bool firstDays) {
    tidedays::TideDaysAsk ask;
    ask.latitudeDeg = record.latitudeDeg;
    ask.longitudeDeg = record.longitudeDeg;
    ask.zone = record.zone.get();
    // Names the station already chosen, so the days match the one announced for the place.
    ask.stationId = tides.station->id;
    ask.curveStepSeconds = curveStepSeconds;
    ask.dates.reserve(record.days.size());
    for (const DayRecord& day : record.days) ask.dates.push_back(day.day.date);
    tidedays::TideDays found = tidedays::tideDays(*tides.stations, ask);
    if (!found.error.empty()) return "the tides from " + tides.station->name + ": " + found.error;
    // Results are paired with days by position, so a differing count must stop here, before
    // found.days is indexed.
    if (found.days.size() != record.days.size()) return "the tides from " + tides.station->name;
    // A copy, so that the height range of these days is set on the record and the caller's tides
    // stay untouched.
    PlaceTides kept = tides;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (std::size_t i = 0; i < record.days.size(); ++i) {
        // Has to precede the move on the next line, which takes the day's contents away.
        tidedays::widenToDay(found.days[i], low, high);
        record.days[i].tides = DayTides{std::move(found.days[i]), firstDays && i == 0};
    }
    // writeDayTideChart divides by highM - lowM, so the two must differ.
    if (low < high) {
        kept.lowM = low;
        kept.highM = high;
    } else {
        // A flat 0.5 m gives -0.5 to 1.5; with no heights at all low is still infinite, and the
        // range becomes -1 to 1.
        kept.lowM = std::isfinite(low) ? low - 1 : -1;
        kept.highM = kept.lowM + 2;
    }
    record.tides = kept;
    return {};
}

// Gives text such as "H 14:22 1.9 ft; L 20:41 0.2 ft", and empty text both for a day without tides
// and for one whose list of extremes is empty.
std::string dayTidesText(const PlaceRecord& place, const DayRecord& record, HourClock hours) {
    if (!place.tides || !record.tides) return {};
    const TideDocument document = tideDocumentOf(place);
    std::string text;
    for (const tides::TideExtreme& extreme : record.tides->day.extremes) {
        const LocalClock clock = localClockAt(*place.zone, static_cast<double>(extreme.at));
        if (!text.empty()) text += "; ";
        text += std::string(extreme.high ? "H " : "L ") + clockText(clock, hours) + " " +
                tideHeightText(document, extreme.heightM);
    }
    return text;
}

// Puts notice, station and source in the same order as writeTideCsv's note; a change of wording
// belongs in both.
std::string placeTideNote(const PlaceRecord& place) {
    if (!place.tides) return {};
    const TideDocument document = tideDocumentOf(place);
    return std::string(tidedays::tideNotice()) + " Station: " + tideStationLine(document) + ". " +
           tideSourceLine(document);
}

}  // namespace quorvale::exporting
