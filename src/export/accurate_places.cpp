#include "export/accurate_places.h"

#include <algorithm>

#include "events/civil_dates.h"
#include "events/local_days.h"
#include "events/sky.h"
#include "events/time_scales.h"
#include "export/day_records.h"
#include "export/local_time_text.h"
#include "export/minute_zone.h"

namespace quorvale::exporting {

namespace {

// At the ends of the engine's span a day beside the wanted ones may lie
// outside it: it is then taken as a day without events.
events::LocalDaySearch withNeighboursWherePossible(const events::Place& where,
                                                   const events::TimeZone& zone,
                                                   const events::LocalDate& from,
                                                   const events::LocalDate& to,
                                                   const events::Sky* sky) {
    events::LocalDaySearch search = events::findLocalDays(where, zone, from, to, sky);
    if (search.error != events::EngineError::none) return search;
    const auto neighbour = [&](const events::LocalDate& date) {
        events::LocalDaySearch day = events::findLocalDays(where, zone, date, date, sky);
        if (day.error == events::EngineError::none && day.days.size() == 1) return day.days[0];
        events::LocalDay empty;
        empty.date = date;
        return empty;
    };
    search.days.insert(search.days.begin(), neighbour(events::addDays(from, -1)));
    search.days.push_back(neighbour(events::addDays(to, 1)));
    return search;
}

}  // namespace

PlaceBuild buildAccuratePlace(const Request& request, const RequestPlace& place,
                              std::shared_ptr<const events::TimeZone> zone,
                              const events::Sky* sky) {
    PlaceBuild build;
    if (request.to < request.from) {
        build.whyNot = "the last day comes before the first";
        return build;
    }
    // The days and the printed times on one clock, to the minute.
    zone = minuteZone(std::move(zone));
    const events::Place where{place.latitudeDeg, place.longitudeDeg, request.elevationM,
                              request.heightAboveHorizonM};
    // A day each side: periods near midnight reach into the days beside them.
    events::LocalDaySearch search = events::findLocalDays(
        where, *zone, events::addDays(request.from, -1), events::addDays(request.to, 1), sky);
    if (search.error == events::EngineError::outsideSupportedSpan) {
        search = withNeighboursWherePossible(where, *zone, request.from, request.to, sky);
    }
    if (search.error != events::EngineError::none) {
        build.whyNot = events::describeEngineError(search.error);
        return build;
    }
    build.record = placeRecordFrom(request, place, std::move(zone), std::move(search.days));
    return build;
}

std::shared_ptr<const events::Sky> skyForDates(const events::LocalDate& from,
                                               const events::LocalDate& to) {
    // A day beside each end, and a clock up to a day and a half from UT.
    constexpr double reach = 3 * 86400.0;
    const double first = static_cast<double>(events::daysFromCivil(from)) * 86400.0 - reach;
    const double end = static_cast<double>(events::daysFromCivil(to) + 1) * 86400.0 + reach;
    return events::makeSky(
        std::clamp(first, events::firstSupportedSecond, events::endOfSupportedSpan),
        std::clamp(end, events::firstSupportedSecond, events::endOfSupportedSpan));
}

}  // namespace quorvale::exporting
