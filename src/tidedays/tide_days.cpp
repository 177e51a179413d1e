// A place's days of tides: the station chosen, the highs and lows of each
// run of consecutive days predicted in one pass and dealt out to the days,
// and each day's curve from the predictor's pieces.
#include "tidedays/tide_days.h"

#include <algorithm>
#include <cmath>

#include "events/civil_dates.h"
#include "tides/tide_curve.h"

namespace quorvale::tidedays {

namespace {

// The refusal text in tideDays spells out these two limits, so they must change together with it.
constexpr int leastCurveStep = 60;
constexpr int mostCurveStep = 3600;

// The station that serves the place, or why none does.
void chooseStation(const StationSet& set, const TideDaysAsk& ask, TideDays& result) {
    // A station asked for by id skips the distance test below, so it is taken at any distance.
    if (!ask.stationId.empty()) {
        const std::optional<std::size_t> named = stationNamed(set, ask.stationId);
        if (!named) {
            result.noStation = NoStation::unknownId;
            return;
        }
        result.station = stationFrom(set, ask.latitudeDeg, ask.longitudeDeg, *named);
        return;
    }
    // The index only picks the station; stationFrom then works out the distance and bearing that
    // the result carries.
    const std::optional<tides::NearestStation> nearest =
        tides::nearestStation(set.index, ask.latitudeDeg, ask.longitudeDeg);
    if (!nearest) {
        result.noStation = NoStation::noStations;
        return;
    }
    result.station = stationFrom(set, ask.latitudeDeg, ask.longitudeDeg, nearest->station);
    // The station stays in the result even when it is too far, because whyNoStation reads it to
    // name the nearest. Written as a negated <=, the test also counts a NaN distance as beyond
    // reach; a station at exactly mostKm is accepted.
    if (!(result.station->distanceKm <= ask.mostKm)) result.noStation = NoStation::beyondReach;
}

// The heights of the day every step seconds, from its start to its end.
bool drawCurve(const tides::TideStation& station, int step, TideDay& day) {
    std::optional<tides::TidePiece> piece;
    const double span = day.end - day.start;
    // The 1 counts the sample at the start. A day of 86400 s at step 3600 gives 25 samples, the
    // last at the day's end; at step 420 it gives 206, the last at 86100 s. A skipped date, with
    // no span, gives one.
    const auto samples = static_cast<std::size_t>(std::floor(span / step)) + 1;
    day.curve.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // Each time is computed from i and not by adding steps up, so rounding does not build up
        // over the day.
        const double at = day.start + static_cast<double>(i) * step;
        // A piece holds for [start, end), so one is looked up only when the sample leaves it, and
        // samples in between reuse it.
        if (!piece || at < piece->start || at >= piece->end) {
            piece = tides::tidePieceAt(station, at);
            // This leaves the curve half filled; tideDays then returns without handing over any of
            // its days.
            if (!piece) return false;
        }
        // pieceHeight takes hours counted from the piece's own start, not from the day's.
        day.curve.push_back(
            static_cast<float>(tides::pieceHeight(*piece, (at - piece->start) / 3600)));
    }
    return true;
}

}  // namespace

// Picks the station, turns each date into a span on the place's clock, predicts the extremes by
// runs of days, then draws the curves. The days are kept in a local list and moved into the result
// at the very end, so every early return leaves result.days empty.
TideDays tideDays(const StationSet& set, const TideDaysAsk& ask) {
    TideDays result;
    chooseStation(set, ask, result);
    if (result.noStation != NoStation::none) return result;
    const tides::TideStation& station = set.stations[result.station->station];
    if (ask.curveStepSeconds != 0 &&
        (ask.curveStepSeconds < leastCurveStep || ask.curveStepSeconds > mostCurveStep)) {
        result.error = "the tide curve's step must be from 60 to 3600 seconds";
        return result;
    }
    std::vector<TideDay> days;
    days.reserve(ask.dates.size());
    for (const events::LocalDate& date : ask.dates) {
        // Checked before the date reaches nextDate and the zone, so only calendar dates are
        // converted.
        if (!date.ok()) {
            result.error = "a day of the tides is not a calendar date";
            return result;
        }
        TideDay day;
        day.date = date;
        day.start = ask.zone->startOfDay(date);
        // The end is the start of the next date and not start plus 86400, so days of 23 or 25
        // hours come out right, and neighbouring days share exactly the same boundary value.
        day.end = ask.zone->startOfDay(events::nextDate(date));
        days.push_back(std::move(day));
    }
    // The days in time order, then each run of days that follow one another
    // predicted at once, so that an extreme at midnight falls on one day only.
    std::vector<std::size_t> order(days.size());
    // Sorting indices leaves days itself in the order asked. For the dates 5, 3, 4 of a month,
    // order becomes 1, 2, 0, and the three form one run.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return days[a].start < days[b].start; });
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first;
        // A day joins the run only if it starts exactly where the last one ends. A date asked
        // twice therefore starts a new run and gets its own full prediction, and a date the clock
        // skipped (start == end) cannot extend a run.
        while (last + 1 < order.size() && days[order[last + 1]].start == days[order[last]].end &&
               days[order[last + 1]].start < days[order[last + 1]].end)
            ++last;
        const tides::TideExtremes run =
            tides::predictExtremes(station, days[order[first]].start, days[order[last]].end);
        if (!run.error.empty()) {
            result.error = run.error;
            // The last year is inclusive: tables that start in 1970 and hold 100 years run to
            // 2069.
            if (station.nodeTables)
                result.error +=
                    " (its tables cover the years " +
                    std::to_string(station.nodeTables->firstYear) + " to " +
                    std::to_string(station.nodeTables->firstYear + station.nodeTables->years - 1) +
                    ")";
            return result;
        }
        // from moves on through the run's extremes, which must be in time order, so each is handed
        // to one day. One that falls exactly on day.end is left for the next day.
        auto from = run.extremes.begin();
        for (std::size_t k = first; k <= last; ++k) {
            TideDay& day = days[order[k]];
            const auto to = std::find_if(
                from, run.extremes.end(),
                [&](const tides::TideExtreme& e) { return static_cast<double>(e.at) >= day.end; });
            day.extremes.assign(from, to);
            from = to;
        }
        first = last + 1;
    }
    // Runs over days in the order asked; the curves do not depend on the runs above.
    if (ask.curveStepSeconds != 0) {
        for (TideDay& day : days) {
            if (!drawCurve(station, ask.curveStepSeconds, day)) {
                result.error =
                    "the station's tables do not reach " + std::to_string(events::yearOf(day.date));
                return result;
            }
        }
    }
    result.days = std::move(days);
    return result;
}

// mostKm must be the limit the ask was made with, as the result does not carry it, and set must be
// the one the result came from, because the station is held as an index into it.
std::string whyNoStation(const StationSet& set, const TideDays& result, std::string_view placeName,
                         std::string_view stationId, double mostKm) {
    switch (result.noStation) {
        case NoStation::unknownId:
            return "no tide station has the id " + std::string(stationId) +
                   " (quorvale stations --near LAT,LON lists the nearest with their ids)";
        case NoStation::noStations:
            return "there are no tide stations to choose from";
        case NoStation::beyondReach: {
            // The station is dereferenced unchecked: chooseStation sets it whenever it reports
            // beyondReach.
            const StationNear& near = *result.station;
            const tides::TideStation& station = set.stations[near.station];
            return "no tide station within " + std::to_string(std::lround(mostKm)) + " km of " +
                   std::string(placeName) + "; the nearest is " + station.name + " (" + station.id +
                   "), " + std::to_string(std::lround(near.distanceKm)) + " km " +
                   std::string(compassPoint(near.bearingDeg));
        }
        // With a station in reach there is nothing to explain, and the empty string below is
        // returned.
        case NoStation::none:
            break;
    }
    return {};
}

std::string_view tideNotice() {
    return "Tides are astronomical predictions from the station's harmonic constants: they leave "
           "out the weather, wind and storm surge, and are not for navigation.";
}

}  // namespace quorvale::tidedays
