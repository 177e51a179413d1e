/*
 * Derives periods, a rating curve and a rating for each wanted day from a list of local days that
 * has one extra day at both ends. It works in passes over that list: the sun events of all days,
 * then their periods, then one record for each inner day, rated against its own periods and sun
 * and those lent by its neighbours. Later passes find the earlier results by day index, so a day
 * is moved into its record once its events have been read. The place's record adds name,
 * coordinates and clock around the finished days.
 */
#include "export/day_records.h"

#include "export/periods.h"
#include "export/rating.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

std::vector<events::Event> sunEventsOf(const events::LocalDay& day) {
    std::vector<events::Event> sun;
    for (const events::Event& event : day.events) {
        if (isSunriseOrSunset(event.kind)) {
            sun.push_back(event);
        }
    }
    return sun;
}

void append(std::vector<events::Event>& to, const std::vector<events::Event>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void append(std::vector<events::UtSeconds>& to, const std::vector<events::Event>& from) {
    for (const events::Event& event : from) to.push_back(event.at);
}

}  // namespace

std::vector<DayRecord> dayRecordsFrom(std::vector<events::LocalDay> withNeighbours,
                                      int majorMinutes, int minorMinutes) {
    std::vector<DayRecord> records;
    const std::size_t count = withNeighbours.size();
    // Two of the days are the lent ones, so fewer than three leave nothing to return; this also
    // keeps the unsigned count - 2 below from wrapping round.
    if (count < 3) return records;

    std::vector<std::vector<events::Event>> sun;
    sun.reserve(count);
    for (const events::LocalDay& day : withNeighbours) sun.push_back(sunEventsOf(day));
    // The days beside day i: the nearest ones the clock did not skip.
    std::vector<std::size_t> days;
    // Refills one shared vector and returns a reference to it, so a caller must be done with one
    // list before asking for the next. For i = 3 with day 2 skipped it gives 2, 1 and 4.
    const auto beside = [&](std::size_t i) -> const std::vector<std::size_t>& {
        days.clear();
        // The test compares j before lowering it, so the body sees i - 1 down to 0 and day 0 has
        // nothing before it.
        for (std::size_t j = i; j-- > 0;) {
            days.push_back(j);
            if (!withNeighbours[j].skipped) break;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            days.push_back(j);
            if (!withNeighbours[j].skipped) break;
        }
        return days;
    };
    // Each day's periods, marked against the sun of that day and its
    // neighbours (the outermost days see only one neighbour; their own
    // periods only lend their bumps).
    std::vector<std::vector<Period>> periods;
    periods.reserve(count);
    std::vector<events::Event> nearbySun;
    for (std::size_t i = 0; i < count; ++i) {
        nearbySun.assign(sun[i].begin(), sun[i].end());
        for (std::size_t j : beside(i)) append(nearbySun, sun[j]);
        periods.push_back(findPeriods(withNeighbours[i].events, nearbySun, majorMinutes,
                                      minorMinutes, withNeighbours[i].end));
    }

    // Both live outside the loop so that their buffers are used again from day to day; the lists
    // in inputs must therefore be cleared before each day is gathered.
    RatingScratch scratch;
    RatingInputs inputs;
    records.reserve(count - 2);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        DayRecord& record = records.emplace_back();
        // Its periods and sun are taken above; only whether it was skipped
        // is read of it later.
        record.day = std::move(withNeighbours[i]);
        inputs.periods.clear();
        inputs.sunEvents.clear();
        for (std::size_t j : beside(i)) {
            inputs.periods.insert(inputs.periods.end(), periods[j].begin(), periods[j].end());
            append(inputs.sunEvents, sun[j]);
        }
        inputs.periods.insert(inputs.periods.end(), periods[i].begin(), periods[i].end());
        append(inputs.sunEvents, sun[i]);
        inputs.phaseStrength = moonPhaseStrength(record.day.moonAtNoon.phaseAngleDeg);
        ratingCurveInto(inputs, record.day.start, record.day.end, scratch, record.curve);
        record.rating = rateDay(record.curve);
    }
    // Each day's own periods, once no later day borrows them.
    for (std::size_t i = 1; i + 1 < count; ++i) records[i - 1].periods = std::move(periods[i]);
    return records;
}

PlaceRecord placeRecordFrom(const Request& request, const RequestPlace& place,
                            std::shared_ptr<const events::TimeZone> zone,
                            std::vector<events::LocalDay> withNeighbours) {
    PlaceRecord record;
    record.name = place.name;
    record.latitudeDeg = place.latitudeDeg;
    record.longitudeDeg = place.longitudeDeg;
    record.elevationM = request.elevationM;
    record.heightAboveHorizonM = request.heightAboveHorizonM;
    record.alternatives = place.alternatives;
    // The name is read before the pointer is moved away on the next step; zone must not be null.
    record.zoneName = zone->name();
    record.zone = std::move(zone);
    record.days =
        dayRecordsFrom(std::move(withNeighbours), request.majorMinutes, request.minorMinutes);
    return record;
}

}  // namespace quorvale::exporting
