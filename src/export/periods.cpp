#include "export/periods.h"

#include <cmath>

namespace quorvale::exporting {

namespace {

constexpr double nearSunSeconds = 3600;  // a period within an hour of the sun's event is marked

// Marks the period with the sun's event nearest its peak among those
// within an hour of it.
void markNearSun(Period& period, const std::vector<events::Event>& sunEvents) {
    for (const events::Event& sun : sunEvents) {
        if (sun.at < period.start - nearSunSeconds || sun.at > period.end + nearSunSeconds)
            continue;
        if (period.nearSun &&
            std::fabs(period.sunAt - period.peak) <= std::fabs(sun.at - period.peak))
            continue;
        period.nearSun = true;
        period.sunEvent = sun.kind;
        period.sunAt = sun.at;
    }
}

}  // namespace

// Halves go up, before 1970 too, because of floor: 90 seconds gives 120, 89 gives 60.
events::UtSeconds roundToMinute(events::UtSeconds at) { return std::floor(at / 60 + 0.5) * 60; }

events::UtSeconds roundToMinuteBefore(events::UtSeconds at, events::UtSeconds limit) {
    const events::UtSeconds rounded = roundToMinute(at);
    return rounded >= limit && at < limit ? std::floor(at / 60) * 60 : rounded;
}

std::vector<Period> findPeriods(const std::vector<events::Event>& events,
                                const std::vector<events::Event>& sunEvents, int majorMinutes,
                                int minorMinutes, events::UtSeconds dayEnd) {
    std::vector<Period> periods;
    for (const events::Event& event : events) {
        Period period;
        period.event = event.kind;
        int widthMinutes = 0;
        switch (event.kind) {
            case events::EventKind::moonOverhead:
            case events::EventKind::moonUnderfoot:
                period.kind = PeriodKind::major;
                widthMinutes = majorMinutes;
                break;
            case events::EventKind::moonrise:
            case events::EventKind::moonset:
                period.kind = PeriodKind::minor;
                widthMinutes = minorMinutes;
                break;
            default:
                continue;
        }
        period.peak = roundToMinuteBefore(event.at, dayEnd);
        // An odd width puts the half minute after the peak, so that start
        // and end stay whole minutes.
        period.start = period.peak - (widthMinutes / 2) * 60.0;
        period.end = period.start + widthMinutes * 60.0;
        markNearSun(period, sunEvents);
        periods.push_back(period);
    }
    return periods;
}

}  // namespace quorvale::exporting
