#include "export/minute_zone.h"

#include <cmath>

#include "events/civil_dates.h"

namespace quorvale::exporting {

namespace {

class MinuteZone : public events::TimeZone {
  public:
    explicit MinuteZone(std::shared_ptr<const events::TimeZone> zone) : zone_(std::move(zone)) {}
    std::string name() const override { return zone_->name(); }
    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        events::ZoneOffset offset = zone_->offsetAt(at);
        offset.offsetSeconds = offsetToMinute(offset.offsetSeconds);
        return offset;
    }
    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        const events::UtSeconds start = zone_->startOfDay(date);
        const int exact = zone_->offsetAt(start).offsetSeconds;
        const double midnight = double(events::daysFromCivil(date)) * 86400;
        // A day that starts at its midnight starts at the rounded clock's;
        // one that starts later (a skipped midnight) at its change, and so
        // does one whose rounded midnight lies across a change (Manila's
        // last day on -15:56:08 gave way to +8:03:52 at 1845-01-01 00:00).
        if (exact % 60 == 0 || start + exact != midnight) return start;
        const events::UtSeconds rounded = midnight - offsetToMinute(exact);
        return zone_->offsetAt(rounded).offsetSeconds == exact ? rounded : start;
    }

  private:
    std::shared_ptr<const events::TimeZone> zone_;
};

}  // namespace

int offsetToMinute(int offsetSeconds) { return int(std::lround(offsetSeconds / 60.0)) * 60; }

std::shared_ptr<const events::TimeZone> minuteZone(std::shared_ptr<const events::TimeZone> zone) {
    return std::make_shared<MinuteZone>(std::move(zone));
}

}  // namespace quorvale::exporting
