#pragma once
// Places of many days for the HTML page's tests, made by the engine and the
// export's own day records (so they carry the one rating function), on
// clocks that change as Chicago's and Oslo's do in 2027: a 23-hour day in
// March, a 25-hour one in the autumn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "export/accurate_places.h"
#include "export/export_types.h"
#include "export/local_time_text.h"
#include "export/test_zones.h"

namespace quorvale::testing {

// A clock on standard time but for one summer, from one instant to another.
class SummerTimeZone : public events::TimeZone {
  public:
    SummerTimeZone(std::string name, events::ZoneOffset standard, events::ZoneOffset summer,
                   events::UtSeconds from, events::UtSeconds to)
        : name_(std::move(name)),
          standard_(std::move(standard)),
          summer_(std::move(summer)),
          from_(from),
          to_(to) {}

    std::string name() const override { return name_; }
    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        return at >= from_ && at < to_ ? summer_ : standard_;
    }
    // The first instant whose clock reads the date: midnight, or the end of
    // the skipped hour where the clock jumps over midnight.
    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        const double midnight = SwitchingZone::localMidnightAsUt(date);
        double first = 1e300;
        for (const events::ZoneOffset& offset : {summer_, standard_}) {
            const double at = midnight - offset.offsetSeconds;
            if (offsetAt(at).offsetSeconds == offset.offsetSeconds) first = std::min(first, at);
        }
        return first < 1e300 ? first : from_;
    }

  private:
    std::string name_;
    events::ZoneOffset standard_;
    events::ZoneOffset summer_;
    events::UtSeconds from_;
    events::UtSeconds to_;
};

inline double utOfDate(const events::LocalDate& date, double hoursUt) {
    return SwitchingZone::localMidnightAsUt(date) + hoursUt * 3600;
}

// Chicago: CST, and CDT from 14 March 2027 08:00 UT to 7 November 2027 07:00 UT.
inline std::shared_ptr<const events::TimeZone> chicago2027() {
    return std::make_shared<SummerTimeZone>("America/Chicago", events::ZoneOffset{-6 * 3600, "CST"},
                                            events::ZoneOffset{-5 * 3600, "CDT"},
                                            utOfDate(events::dateOf(2027, 3, 14), 8),
                                            utOfDate(events::dateOf(2027, 11, 7), 7));
}

// Tromso keeps Oslo's clock: CET, and CEST from 28 March to 31 October 2027 (01:00 UT).
inline std::shared_ptr<const events::TimeZone> oslo2027() {
    return std::make_shared<SummerTimeZone>(
        "Europe/Oslo", events::ZoneOffset{3600, "CET"}, events::ZoneOffset{7200, "CEST"},
        utOfDate(events::dateOf(2027, 3, 28), 1), utOfDate(events::dateOf(2027, 10, 31), 1));
}

// The engine's days at the place on the zone's clock.
inline exporting::PlaceRecord enginePlace(std::string name, double latitudeDeg, double longitudeDeg,
                                          std::shared_ptr<const events::TimeZone> zone,
                                          const events::LocalDate& from,
                                          const events::LocalDate& to) {
    exporting::Request request;
    request.from = from;
    request.to = to;
    const exporting::RequestPlace place{std::move(name), latitudeDeg, longitudeDeg, zone->name()};
    exporting::PlaceBuild build = exporting::buildAccuratePlace(request, place, std::move(zone));
    EXPECT_TRUE(build.record) << build.whyNot;
    return build.record ? std::move(*build.record) : exporting::PlaceRecord{};
}

inline exporting::PlaceRecord chicagoMonth(const events::LocalDate& first) {
    const events::LocalDate last{first.year() / first.month() / std::chrono::last};
    return enginePlace("Chicago, IL, US", 41.85003, -87.65005, chicago2027(), first, last);
}

inline exporting::PlaceRecord tromsoYear() {
    return enginePlace("Tromso, NO", 69.6489, 18.95508, oslo2027(), events::dateOf(2027, 1, 1),
                       events::dateOf(2027, 12, 31));
}

}  // namespace quorvale::testing
