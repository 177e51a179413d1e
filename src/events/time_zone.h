#pragma once
// A place's clock: the one small interface through which the engine sees a
// time zone. The tz database's zones behind it live in zones/, so that the
// engine stays pure and tests can give it a fixed zone.
#include <memory>
#include <string>

#include "events/civil_dates.h"
#include "events/events.h"

namespace quorvale::events {

struct ZoneOffset {
    int offsetSeconds = 0;     // local time minus UT
    std::string abbreviation;  // "CDT", "+14", ...
};

class TimeZone {
  public:
    virtual ~TimeZone() = default;
    virtual std::string name() const = 0;  // "America/Chicago"
    virtual ZoneOffset offsetAt(UtSeconds at) const = 0;
    // The first instant of the local date (a day may start at 01:00 where
    // midnight is skipped).
    virtual UtSeconds startOfDay(const LocalDate& date) const = 0;
};

// A zone with one offset all year, for tests and for the classic clock.
std::unique_ptr<TimeZone> fixedTimeZone(std::string name, int offsetSeconds,
                                        std::string abbreviation);

}  // namespace quorvale::events
