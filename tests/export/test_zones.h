#pragma once
// Clocks for the export's tests, simpler than the zones' own: one offset all
// year, or one that changes once at a given instant.
#include <cmath>
#include <memory>
#include <string>

#include "events/civil_dates.h"
#include "events/time_zone.h"

namespace quorvale::testing {

class SwitchingZone : public events::TimeZone {
  public:
    SwitchingZone(std::string name, events::ZoneOffset before, events::ZoneOffset after,
                  events::UtSeconds switchAt)
        : name_(std::move(name)),
          before_(std::move(before)),
          after_(std::move(after)),
          switchAt_(switchAt) {}
    std::string name() const override { return name_; }
    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        return at < switchAt_ ? before_ : after_;
    }
    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        const double midnight = localMidnightAsUt(date);
        // Midnight on the clock before the switch, or on the one after it.
        const double early = midnight - before_.offsetSeconds;
        if (early < switchAt_) return early;
        return std::max(switchAt_, midnight - after_.offsetSeconds);
    }

    // The date's 00:00 read as UT.
    static double localMidnightAsUt(const events::LocalDate& date) {
        return double(events::daysFromCivil(date)) * 86400;
    }

  private:
    std::string name_;
    events::ZoneOffset before_;
    events::ZoneOffset after_;
    events::UtSeconds switchAt_;
};

inline std::shared_ptr<const events::TimeZone> fixedZone(std::string name, int offsetSeconds,
                                                         std::string abbreviation) {
    const events::ZoneOffset offset{offsetSeconds, abbreviation};
    return std::make_shared<SwitchingZone>(std::move(name), offset, offset, 0.0);
}

// Chicago's clock in March 2027: CST until 2027-03-14 08:00 UT, then CDT.
inline std::shared_ptr<const events::TimeZone> chicagoMarch2027() {
    return std::make_shared<SwitchingZone>(
        "America/Chicago", events::ZoneOffset{-6 * 3600, "CST"},
        events::ZoneOffset{-5 * 3600, "CDT"},
        SwitchingZone::localMidnightAsUt(events::dateOf(2027, 3, 14)) + 8 * 3600);
}

}  // namespace quorvale::testing
