/*
 * A time zone with one offset and abbreviation for every instant, so each local day lasts 86400
 * seconds; fixedTimeZone hands it out as a TimeZone the caller owns.
 */
#include <utility>

#include "events/civil_dates.h"
#include "events/time_zone.h"

namespace quorvale::events {

namespace {

class FixedTimeZone final : public TimeZone {
public:
    FixedTimeZone(std::string name, int offsetSeconds, std::string abbreviation)
        : name_(std::move(name)), offset_{offsetSeconds, std::move(abbreviation)} {}

    std::string name() const override { return name_; }
    ZoneOffset offsetAt(UtSeconds) const override { return offset_; }
    UtSeconds startOfDay(const LocalDate& date) const override {
        // Local midnight in UT is the clock reading less the offset: 1970-01-02 at +3600 gives
        // 86400 - 3600 = 82800.
        return static_cast<double>(daysFromCivil(date)) * 86400.0 - offset_.offsetSeconds;
    }

private:
    std::string name_;
    ZoneOffset offset_;
};

}  // namespace

std::unique_ptr<TimeZone> fixedTimeZone(std::string name, int offsetSeconds,
                                        std::string abbreviation) {
    return std::make_unique<FixedTimeZone>(std::move(name), offsetSeconds,
                                           std::move(abbreviation));
}

}  // namespace quorvale::events
