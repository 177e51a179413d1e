#include "zones/system_zones.h"

#include <date/date.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "zones/posix_rule.h"
#include "zones/tzif_file.h"
#include "zones/zoneinfo_files.h"

namespace quorvale::zones {
namespace {

// About 5950 BC to AD 9890: the calendar arithmetic stays in range, and no
// caller asks for more.
constexpr double limitSeconds = 250'000'000'000.0;
constexpr std::int64_t dayLength = 86400;
constexpr std::int64_t limitDays = static_cast<std::int64_t>(limitSeconds) / dayLength;

// The span the changes are kept in: 1 January 32767 BC, and far past any
// caller's date.
const std::int64_t earliestChange =
    date::sys_days{date::year::min() / 1 / 1}.time_since_epoch().count() * dayLength;
constexpr std::int64_t latestChange = std::int64_t{1} << 52;

std::int64_t wholeSeconds(double at) {
    if (std::isnan(at)) return 0;
    return static_cast<std::int64_t>(std::floor(std::clamp(at, -limitSeconds, limitSeconds)));
}

struct Change {
    std::int64_t at = 0;   // UT second from which the type holds
    std::size_t type = 0;  // index into the zone's types
};

// A span of one type: from `begin` up to, not including, `end`.
struct Span {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    int offsetSeconds = 0;
};

// A zone file's changes, then its own POSIX rule from its last listed change
// on, as the tz format says (the files list changes up to 2037).
//
// The changes are read as the tz library of the platform read them: the
// time before the first change keeps the file's first standard-time type,
// changes before 32767 BC count from then, and a change to the type already
// in force is none.
class SystemZone final : public events::TimeZone {
  public:
    SystemZone(std::string name, TzifFile file, std::optional<PosixRule> rule)
        : name_(std::move(name)), types_(std::move(file.types)), rule_(std::move(rule)) {
        const auto standard = std::find_if(types_.begin(), types_.end(),
                                           [](const TzifType& type) { return !type.isDaylight; });
        const std::size_t first =
            standard != types_.end() ? static_cast<std::size_t>(standard - types_.begin()) : 0;
        if (file.changes.empty() || file.changes.front().at > earliestChange) {
            changes_.push_back({earliestChange, first});
        }
        for (const TzifChange& change : file.changes) {
            const std::int64_t at = std::clamp(change.at, earliestChange, latestChange);
            if (!changes_.empty() && sameType(types_[changes_.back().type], types_[change.type])) {
                continue;
            }
            changes_.push_back({at, change.type});
        }
        if (rule_ && rule_->hasDaylightSaving) {
            ruleFrom_ = changes_.back().at;
        } else {
            rule_.reset();
        }
    }

    std::string name() const override { return name_; }

    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        const std::int64_t t = wholeSeconds(at);
        if (rule_ && t >= ruleFrom_) {
            const PosixOffset offset = posixOffsetAt(*rule_, t);
            return {offset.offsetSeconds, *offset.abbreviation};
        }
        const TzifType& type = types_[changeAt(t)->type];
        return {type.offsetSeconds, type.abbreviation};
    }

    events::UtSeconds startOfDay(const events::LocalDate& day) const override {
        // Out-of-range months and days count on from the year's and month's start.
        const std::int64_t monthIndex = std::int64_t{events::monthOf(day)} - 1;
        const std::int64_t yearCarry = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
        const auto year = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{events::yearOf(day)} + yearCarry, -7000, 9000));
        const auto month = static_cast<unsigned>(monthIndex - 12 * yearCarry + 1);
        const date::local_days first{date::year{year} / date::month{month} / 1};
        const std::int64_t dayNumber = std::clamp<std::int64_t>(
            first.time_since_epoch().count() + std::int64_t{events::dayOf(day)} - 1, -limitDays,
            limitDays);
        const std::int64_t midnight = dayNumber * dayLength;
        // Offsets stay within a day, so two days past the last listed change
        // every reading of the time is the rule's.
        if (rule_ && midnight - 2 * dayLength >= ruleFrom_) {
            return static_cast<double>(posixFirstInstantAt(*rule_, midnight));
        }
        return static_cast<double>(firstInstantAt(midnight));
    }

  private:
    static bool sameType(const TzifType& a, const TzifType& b) {
        return a.offsetSeconds == b.offsetSeconds && a.abbreviation == b.abbreviation &&
               a.isDaylight == b.isDaylight;
    }

    // The change in force at a UT second (the first always is: it is the earliest).
    std::vector<Change>::const_iterator changeAt(std::int64_t t) const {
        const auto next =
            std::upper_bound(changes_.begin(), changes_.end(), t,
                             [](std::int64_t at, const Change& change) { return at < change.at; });
        return next == changes_.begin() ? next : next - 1;
    }

    Span span(std::vector<Change>::const_iterator change) const {
        const auto next = change + 1;
        return {change->at, next == changes_.end() ? latestChange : next->at,
                types_[change->type].offsetSeconds};
    }

    // The first UT second the clock shows a local time: the earlier of a
    // repeated time, the change that skips it for a skipped one.
    std::int64_t firstInstantAt(std::int64_t local) const {
        // The first change whose own offset puts the local time before it.
        auto next =
            std::upper_bound(changes_.begin(), changes_.end(), local,
                             [this](std::int64_t wall, const Change& change) {
                                 return wall - types_[change.type].offsetSeconds < change.at;
                             });
        if (next == changes_.begin()) ++next;
        const auto current = next - 1;
        const Span found = span(current);
        const std::int64_t reading = local - found.offsetSeconds;
        if (reading < found.begin + dayLength && current != changes_.begin()) {
            const Span before = span(current - 1);
            if (local - before.offsetSeconds < before.end) return local - before.offsetSeconds;
        } else if (reading >= found.end && next != changes_.end()) {
            const Span after = span(next);
            if (local - after.offsetSeconds < after.begin) return after.begin;
        }
        return reading;
    }

    std::string name_;
    std::vector<TzifType> types_;
    std::vector<Change> changes_;  // ascending, the first at earliestChange
    std::optional<PosixRule> rule_;
    std::int64_t ruleFrom_ = 0;  // the first UT second the rule governs
};

}  // namespace

std::unique_ptr<events::TimeZone> zoneFromTzif(std::string name, std::string_view bytes) {
    std::optional<TzifFile> file = parseTzif(bytes);
    if (!file) return nullptr;
    std::optional<PosixRule> rule;
    if (!file->rule.empty()) rule = parsePosixRule(file->rule);
    return std::make_unique<SystemZone>(std::move(name), std::move(*file), std::move(rule));
}

std::unique_ptr<events::TimeZone> systemTimeZone(std::string_view name) {
    const std::optional<std::string> bytes = readZoneFile(zoneinfoDirectory, name);
    if (!bytes) return nullptr;
    return zoneFromTzif(std::string(name), *bytes);
}

std::string tzdataVersion() {
    std::string version = readTzdataVersion(zoneinfoDirectory);
    return version.empty() ? "unknown" : version;
}

}  // namespace quorvale::zones
