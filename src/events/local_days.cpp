#include "events/local_days.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "events/civil_dates.h"
#include "events/engine_checks.h"
#include "events/ephemeris_table.h"
#include "events/phases.h"
#include "events/sky.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

// The UT instant at which the zone's clock reads 12:00 on the date: the
// offset at noon may differ from the offset at midnight, so it is looked up
// at the instant itself, twice.
UtSeconds localNoon(const TimeZone& zone, const LocalDate& date) {
    const double clockNoon = static_cast<double>(events::daysFromCivil(date)) * 86400.0 + 43200.0;
    UtSeconds at = clockNoon - zone.offsetAt(clockNoon).offsetSeconds;
    at = clockNoon - zone.offsetAt(at).offsetSeconds;
    return at;
}

bool isRiseOrSet(Body body, EventKind kind) {
    if (body == Body::sun) return kind == EventKind::sunrise || kind == EventKind::sunset;
    return kind == EventKind::moonrise || kind == EventKind::moonset;
}

AllDay allDay(Body body, const Observer& observer, EphemerisTable& table, const LocalDay& day) {
    for (const Event& e : day.events)
        if (isRiseOrSet(body, e.kind)) return AllDay::no;
    const UtSeconds middle = (day.start + day.end) / 2;
    const Vec3 p = body == Body::moon ? table.moon(middle) : table.sun(middle);
    return aboveEventAltitude(body, observer, seenFrom(observer, p, middle)) >= 0 ? AllDay::up
                                                                                  : AllDay::down;
}

const char* principalName(PhaseKind kind) {
    switch (kind) {
        case PhaseKind::newMoon:
            return "New Moon";
        case PhaseKind::firstQuarter:
            return "First Quarter";
        case PhaseKind::fullMoon:
            return "Full Moon";
        case PhaseKind::lastQuarter:
            break;
    }
    return "Last Quarter";
}

// The moon between a principal phase and the next.
const char* nameAfter(PhaseKind kind) {
    switch (kind) {
        case PhaseKind::newMoon:
            return "Waxing Crescent";
        case PhaseKind::firstQuarter:
            return "Waxing Gibbous";
        case PhaseKind::fullMoon:
            return "Waning Gibbous";
        case PhaseKind::lastQuarter:
            break;
    }
    return "Waning Crescent";
}

// The day's name: the principal phase the day holds, else the moon after
// the last one before noon (from the age where none is known).
const char* dayPhaseName(const LocalDay& day, const PhaseEvent* lastBeforeNoon) {
    if (!day.phases.empty()) return principalName(day.phases.front().kind);
    if (lastBeforeNoon) return nameAfter(lastBeforeNoon->kind);
    const double quarters = day.moonAtNoon.ageDays / (synodicMonthDays / 4);
    return nameAfter(static_cast<PhaseKind>(std::clamp(int(quarters), 0, 3)));
}

// Whether the sky holds the phases from phasesFrom to to and the positions
// a search of [from, to) looks at.
bool skyCovers(const Sky* sky, UtSeconds phasesFrom, UtSeconds from, UtSeconds to) {
    return sky && sky->phasesFrom <= phasesFrom && sky->phasesTo >= to &&
           sky->positions.from() <= from - 86400.0 && sky->positions.to() >= to + 86400.0;
}

}  // namespace

LocalDaySearch findLocalDays(const Place& place, const TimeZone& zone, const LocalDate& first,
                             const LocalDate& last) {
    return findLocalDays(place, zone, first, last, nullptr);
}

LocalDaySearch findLocalDays(const Place& place, const TimeZone& zone, const LocalDate& first,
                             const LocalDate& last, const Sky* sky) {
    LocalDaySearch result;
    result.error = checkPlace(place);
    if (result.error != EngineError::none) return result;
    if (!first.ok() || !last.ok() || last < first) {
        result.error = EngineError::invalidDate;
        return result;
    }
    // The years are checked before any day is counted, so that a date far
    // outside the span never makes a long loop.
    if (yearOf(first) < 1799 || yearOf(last) > 2201) {
        result.error = EngineError::outsideSupportedSpan;
        return result;
    }
    const long firstDay = events::daysFromCivil(first);
    const long dayCount = events::daysFromCivil(last) - firstDay + 1;
    std::vector<UtSeconds> starts;
    starts.reserve(static_cast<size_t>(dayCount) + 1);
    for (long i = 0; i <= dayCount; ++i)
        starts.push_back(zone.startOfDay(events::civilFromDays(firstDay + i)));
    for (size_t i = 0; i < starts.size(); ++i) {
        // A zone that gave days out of order or no instant at all is not one
        // the engine can group by; a day that starts where the next does is
        // one the clock skipped.
        if (!insideSupportedSpan(starts[i]) || (i > 0 && !(starts[i] >= starts[i - 1]))) {
            result.error = EngineError::outsideSupportedSpan;
            return result;
        }
    }
    const UtSeconds from = starts.front(), to = starts.back();
    // The phases from a month early, for the age of the moon on the first
    // days.
    const UtSeconds phasesFrom =
        std::max(from - (synodicMonthDays + 1) * 86400.0, firstSupportedSecond);
    std::shared_ptr<const Sky> own;
    if (!skyCovers(sky, phasesFrom, from, to)) {
        own = makeSky(from, to);
        sky = own.get();
    }
    const EventSearch events = findEvents(place, from, to, sky);
    if (events.error != EngineError::none) {
        result.error = events.error;
        return result;
    }
    const auto phasesBegin =
        std::lower_bound(sky->phases.begin(), sky->phases.end(), phasesFrom,
                         [](const PhaseEvent& p, UtSeconds at) { return p.at < at; });
    const auto phasesEnd =
        std::lower_bound(phasesBegin, sky->phases.end(), to,
                         [](const PhaseEvent& p, UtSeconds at) { return p.at < at; });
    const std::span<const PhaseEvent> phases(phasesBegin, phasesEnd);

    const Observer observer = makeObserver(place);
    EphemerisTable table(&sky->positions);
    size_t nextEvent = 0, nextPhase = 0, nextForAge = 0;
    UtSeconds lastNewMoon = NAN;
    const PhaseEvent* lastPhase = nullptr;
    result.days.reserve(static_cast<size_t>(dayCount));
    for (long i = 0; i < dayCount; ++i) {
        LocalDay day;
        day.date = events::civilFromDays(firstDay + i);
        day.start = starts[static_cast<size_t>(i)];
        day.end = starts[static_cast<size_t>(i) + 1];
        day.skipped = !(day.end > day.start);
        while (nextEvent < events.events.size() && events.events[nextEvent].at < day.end)
            day.events.push_back(events.events[nextEvent++]);

        UtSeconds noon = localNoon(zone, day.date);
        if (!(noon >= day.start && noon < day.end)) noon = (day.start + day.end) / 2;
        while (nextPhase < phases.size() && phases[nextPhase].at < day.end) {
            const PhaseEvent& p = phases[nextPhase++];
            if (p.at >= day.start) day.phases.push_back(p);
        }
        // The age counts from the last new moon before noon.
        while (nextForAge < phases.size() && phases[nextForAge].at <= noon) {
            if (phases[nextForAge].kind == PhaseKind::newMoon) lastNewMoon = phases[nextForAge].at;
            lastPhase = &phases[nextForAge];
            ++nextForAge;
        }
        double age = (noon - lastNewMoon) / 86400.0;
        // Only on the span's first days can no new moon lie before.
        if (std::isnan(age)) age = daysSinceNewMoon(noon);
        day.moonAtNoon = phaseFromDirections(table.moon(noon), table.sun(noon), age);
        day.moonAtNoon.name = dayPhaseName(day, lastPhase);
        if (!day.skipped) {
            day.sun = allDay(Body::sun, observer, table, day);
            day.moon = allDay(Body::moon, observer, table, day);
        }
        table.forgetBefore(day.start);
        result.days.push_back(std::move(day));
    }
    return result;
}

}  // namespace quorvale::events
