#include "zones/system_zones.h"

#include <date/tz.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "zones/posix_rule.h"
#include "zones/zoneinfo_files.h"

namespace quorvale::zones {
namespace {

using Seconds = std::chrono::seconds;

// About 5950 BC to AD 9890: the calendar arithmetic stays in range, and no
// caller asks for more.
constexpr double limitSeconds = 250'000'000'000.0;
constexpr std::int64_t dayLength = 86400;
constexpr std::int64_t limitDays = static_cast<std::int64_t>(limitSeconds) / dayLength;

std::int64_t wholeSeconds(double at) {
    if (std::isnan(at)) return 0;
    return static_cast<std::int64_t>(std::floor(std::clamp(at, -limitSeconds, limitSeconds)));
}

// A zone of the installed database. date/tz 3.0 reads the changes a zone file
// lists (up to 2037) and keeps the last offset for ever after; the file's own
// POSIX rule takes over from its last listed change, as the tz format says.
class SystemZone final : public events::TimeZone {
  public:
    SystemZone(const date::time_zone* zone, std::optional<PosixRule> rule)
        : zone_(zone), rule_(std::move(rule)) {
        if (rule_ && rule_->hasDaylightSaving) {
            const date::sys_seconds farFuture{Seconds{static_cast<std::int64_t>(limitSeconds)}};
            ruleFrom_ = zone_->get_info(farFuture).begin.time_since_epoch().count();
        } else {
            rule_.reset();
        }
    }

    std::string name() const override { return zone_->name(); }

    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        const std::int64_t t = wholeSeconds(at);
        if (rule_ && t >= ruleFrom_) {
            const PosixOffset offset = posixOffsetAt(*rule_, t);
            return {offset.offsetSeconds, *offset.abbreviation};
        }
        const date::sys_info info = zone_->get_info(date::sys_seconds{Seconds{t}});
        return {static_cast<int>(info.offset.count()), info.abbrev};
    }

    events::UtSeconds startOfDay(const events::LocalDate& day) const override {
        // Out-of-range months and days count on from the year's and month's start.
        const std::int64_t monthIndex = std::int64_t{day.month} - 1;
        const std::int64_t yearCarry = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
        const auto year = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{day.year} + yearCarry, -7000, 9000));
        const auto month = static_cast<unsigned>(monthIndex - 12 * yearCarry + 1);
        const date::local_days first{date::year{year} / date::month{month} / 1};
        const std::int64_t dayNumber = std::clamp<std::int64_t>(
            first.time_since_epoch().count() + std::int64_t{day.day} - 1, -limitDays, limitDays);
        const std::int64_t midnight = dayNumber * dayLength;
        // Offsets stay within a day, so two days past the last listed change
        // every reading of the time is the rule's.
        if (rule_ && midnight - 2 * dayLength >= ruleFrom_) {
            return static_cast<double>(posixFirstInstantAt(*rule_, midnight));
        }
        const date::local_info info = zone_->get_info(date::local_seconds{Seconds{midnight}});
        if (info.result == date::local_info::nonexistent) {
            return static_cast<double>(info.second.begin.time_since_epoch().count());
        }
        // Unique, or repeated: the first time the clock shows it.
        return static_cast<double>(midnight - info.first.offset.count());
    }

  private:
    const date::time_zone* zone_;
    std::optional<PosixRule> rule_;
    std::int64_t ruleFrom_ = 0;  // the first UT second the rule governs
};

}  // namespace

std::unique_ptr<events::TimeZone> systemTimeZone(std::string_view name) {
    // date/tz throws for a zone it does not know, and when it finds no database.
    try {
        const date::time_zone* zone = date::locate_zone(name);
        std::optional<PosixRule> rule;
        if (const auto text =
                readTzifRule(std::string(zoneinfoDirectory) + "/" + std::string(zone->name()))) {
            rule = parsePosixRule(*text);
        }
        return std::make_unique<SystemZone>(zone, std::move(rule));
    } catch (...) {
        return nullptr;
    }
}

std::string tzdataVersion() {
    std::string version = readTzdataVersion(zoneinfoDirectory);
    if (!version.empty()) return version;
    try {
        return date::get_tzdb().version;  // "unknown" where the library cannot tell
    } catch (...) {
        return "unknown";
    }
}

}  // namespace quorvale::zones
