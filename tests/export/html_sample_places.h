#pragma once
// Hand-made places of many days for the HTML page's tests: a clock that
// changes twice a year, and moon and sun events from simple formulas (the
// moon a mean 50 minutes later each day, the sun from its declination),
// good enough to give polar days and nights, days without a moonrise, and
// the 23- and 25-hour days of a real year. The records are made by the
// export's own day records, so they carry the one rating function.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "events/local_days.h"
#include "export/day_records.h"
#include "export/export_types.h"
#include "export/local_time_text.h"
#include "export/test_zones.h"

namespace quorvale::testing {

// A clock with standard time and a summer time between two instants of
// every year given.
class SummerTimeZone : public events::TimeZone {
  public:
    struct Summer {
        events::UtSeconds from;
        events::UtSeconds to;
    };
    SummerTimeZone(std::string name, events::ZoneOffset standard, events::ZoneOffset summer,
                   std::vector<Summer> summers)
        : name_(std::move(name)),
          standard_(std::move(standard)),
          summer_(std::move(summer)),
          summers_(std::move(summers)) {}

    std::string name() const override { return name_; }
    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        for (const Summer& s : summers_) {
            if (at >= s.from && at < s.to) return summer_;
        }
        return standard_;
    }
    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        const double midnight = SwitchingZone::localMidnightAsUt(date);
        // The earliest instant whose clock reads midnight; where midnight is
        // skipped, the change that skips it.
        double best = 1e300;
        for (const events::ZoneOffset& offset : {summer_, standard_}) {
            const double at = midnight - offset.offsetSeconds;
            if (offsetAt(at).offsetSeconds == offset.offsetSeconds) best = std::min(best, at);
        }
        if (best < 1e300) return best;
        for (const Summer& s : summers_) {
            if (s.from > midnight - summer_.offsetSeconds &&
                s.from <= midnight - standard_.offsetSeconds) {
                return s.from;
            }
        }
        return midnight - standard_.offsetSeconds;
    }

  private:
    std::string name_;
    events::ZoneOffset standard_;
    events::ZoneOffset summer_;
    std::vector<Summer> summers_;
};

inline double utOfDate(const events::LocalDate& date, double hoursUt) {
    return SwitchingZone::localMidnightAsUt(date) + hoursUt * 3600;
}

// Chicago: CST, and CDT from 14 March 2027 08:00 UT to 7 November 2027 07:00 UT.
inline std::shared_ptr<const events::TimeZone> chicago2027() {
    return std::make_shared<SummerTimeZone>(
        "America/Chicago", events::ZoneOffset{-6 * 3600, "CST"},
        events::ZoneOffset{-5 * 3600, "CDT"},
        std::vector<SummerTimeZone::Summer>{
            {utOfDate({2027, 3, 14}, 8), utOfDate({2027, 11, 7}, 7)}});
}

// Tromso keeps Oslo's clock: CET, and CEST from 28 March to 31 October 2027 (01:00 UT).
inline std::shared_ptr<const events::TimeZone> oslo2027() {
    return std::make_shared<SummerTimeZone>(
        "Europe/Oslo", events::ZoneOffset{3600, "CET"}, events::ZoneOffset{7200, "CEST"},
        std::vector<SummerTimeZone::Summer>{
            {utOfDate({2027, 3, 28}, 1), utOfDate({2027, 10, 31}, 1)}});
}

namespace sample {

constexpr double degree = std::numbers::pi / 180;
constexpr double synodicDays = 29.530589;
constexpr double lunarDayHours = 24.8412;   // from one moon overhead to the next
constexpr double newMoon2027 = 1801000000;  // UT of a new moon, near enough for samples

// Half the time the body spends above the altitude, in hours of its own
// turn, or -1 when it never rises and 25 when it never sets.
inline double halfDayHours(double latitudeDeg, double declinationDeg, double altitudeDeg,
                           double hoursPerTurn) {
    const double phi = latitudeDeg * degree;
    const double delta = declinationDeg * degree;
    const double cosH = (std::sin(altitudeDeg * degree) - std::sin(phi) * std::sin(delta)) /
                        (std::cos(phi) * std::cos(delta));
    if (cosH <= -1) return 25;
    if (cosH >= 1) return -1;
    return std::acos(cosH) / (2 * std::numbers::pi) * hoursPerTurn;
}

inline events::MoonPhase phaseAt(events::UtSeconds at) {
    double age = std::fmod((at - newMoon2027) / 86400, synodicDays);
    if (age < 0) age += synodicDays;
    const double angle = std::abs(180 - 360 * age / synodicDays);
    static constexpr const char* names[] = {"New Moon",       "Waxing Crescent", "First Quarter",
                                            "Waxing Gibbous", "Full Moon",       "Waning Gibbous",
                                            "Last Quarter",   "Waning Crescent"};
    const int octant = int(std::floor(age / synodicDays * 8 + 0.5)) % 8;
    return {(1 + std::cos(angle * degree)) / 2, angle, age, names[octant]};
}

}  // namespace sample

// The local days from..to and one on either side, events made up for the
// place as the header says.
inline std::vector<events::LocalDay> sampleLocalDays(const events::TimeZone& zone,
                                                     double latitudeDeg, double longitudeDeg,
                                                     const events::LocalDate& from,
                                                     const events::LocalDate& to) {
    using events::EventKind;
    using namespace sample;
    std::vector<events::LocalDay> days;
    const events::LocalDate first = exporting::addDays(from, -1);
    const events::LocalDate last = exporting::addDays(to, 1);
    for (events::LocalDate date = first; date <= last; date = exporting::addDays(date, 1)) {
        events::LocalDay day;
        day.date = date;
        day.start = zone.startOfDay(date);
        day.end = zone.startOfDay(exporting::addDays(date, 1));
        std::vector<events::Event> found;
        auto add = [&](EventKind kind, events::UtSeconds at) {
            if (at >= day.start && at < day.end) found.push_back({kind, at});
        };
        // The sun: noon by the longitude, the day's length by the declination.
        const double dayOfYear = (day.start - utOfDate({date.year, 1, 1}, 0)) / 86400;
        const double sunDeclination =
            -23.44 * std::cos(2 * std::numbers::pi * (dayOfYear + 10) / 365);
        const double noon = utOfDate(date, 12 - longitudeDeg / 15);
        const double sunHalf = halfDayHours(latitudeDeg, sunDeclination, -0.833, 24);
        if (sunHalf < 0) day.sun = events::AllDay::down;
        if (sunHalf > 24) day.sun = events::AllDay::up;
        if (sunHalf >= 0 && sunHalf <= 24) {
            add(EventKind::sunrise, noon - sunHalf * 3600);
            add(EventKind::sunset, noon + sunHalf * 3600);
        }
        // The moon: overhead a lunar day apart from a start at Greenwich, its
        // declination swinging 27 degrees either way over a month.
        const double firstTransit = utOfDate({2027, 1, 1}, 3 - longitudeDeg / 15);
        const double lunarDay = lunarDayHours * 3600;
        const double n0 = std::floor((day.start - firstTransit) / lunarDay) - 1;
        bool moonEvents = false;
        for (double n = n0; n < n0 + 4; ++n) {
            const double overhead = firstTransit + n * lunarDay;
            const double declination = 27 * std::sin(2 * std::numbers::pi * n / 27.32);
            const double half = halfDayHours(latitudeDeg, declination, 0.125, lunarDayHours);
            add(EventKind::moonOverhead, overhead);
            add(EventKind::moonUnderfoot, overhead + lunarDay / 2);
            if (half >= 0 && half <= lunarDayHours) {
                const std::size_t before = found.size();
                add(EventKind::moonrise, overhead - half * 3600);
                add(EventKind::moonset, overhead + half * 3600);
                moonEvents = moonEvents || found.size() > before;
            } else if (overhead >= day.start && overhead < day.end) {
                day.moon = half < 0 ? events::AllDay::down : events::AllDay::up;
            }
        }
        if (moonEvents) day.moon = events::AllDay::no;
        std::sort(found.begin(), found.end(),
                  [](const events::Event& a, const events::Event& b) { return a.at < b.at; });
        day.events = std::move(found);
        day.moonAtNoon = sample::phaseAt((day.start + day.end) / 2);
        days.push_back(std::move(day));
    }
    return days;
}

inline exporting::PlaceRecord samplePlace(std::string name, double latitudeDeg, double longitudeDeg,
                                          std::shared_ptr<const events::TimeZone> zone,
                                          const events::LocalDate& from,
                                          const events::LocalDate& to) {
    exporting::PlaceRecord place;
    place.name = std::move(name);
    place.latitudeDeg = latitudeDeg;
    place.longitudeDeg = longitudeDeg;
    place.zone = std::move(zone);
    place.zoneName = place.zone->name();
    place.days = exporting::dayRecordsFrom(
        sampleLocalDays(*place.zone, latitudeDeg, longitudeDeg, from, to), 120, 60);
    return place;
}

inline exporting::PlaceRecord chicagoMonth(const events::LocalDate& first) {
    events::LocalDate last = first;
    last.month += 1;
    if (last.month > 12) {
        last.month = 1;
        last.year += 1;
    }
    return samplePlace("Chicago, IL, US", 41.85003, -87.65005, chicago2027(), first,
                       exporting::addDays(last, -1));
}

inline exporting::PlaceRecord tromsoYear() {
    return samplePlace("Tromso, NO", 69.6489, 18.95508, oslo2027(), {2027, 1, 1}, {2027, 12, 31});
}

}  // namespace quorvale::testing
