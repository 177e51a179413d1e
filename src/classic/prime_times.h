#pragma once
// The moon's estimated overhead time at the location and the day's two prime
// times, the moon overhead and the moon underfoot, 12.4 hours apart.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/error_positions.h"
#include "core/float_rules.h"
#include "core/forecast_types.h"
#include "core/location.h"

namespace quorvale {

// The overhead time on the location's clock: the moon is taken to pass
// overhead at midnight on 11 January 1990, a full moon, and 24 hours later
// every synodic month; then the longitude correction and, from May to
// October when the clock keeps daylight time (clockKeepsDaylight: the flag
// exactly "Y"), the daylight hour.
MoonOverhead estimateMoonOverhead(double julianDayNumber, int month, float longitude,
                                  DaylightFlag daylightFlag);

// The two prime times of the date in decimal hours, the earlier first: the
// overhead time and 12.4 hours after it, or 12.4 hours before it and the
// overhead time. A later time above 24 falls after midnight.
struct PrimeTimeHours {
    float earlier = 0;
    float later = 0;
};
inline PrimeTimeHours primeTimeHours(const MoonOverhead& overhead) {
    constexpr float overheadToUnderfoot = 12.4f;  // 12.399999618530273
    constexpr double minutesPerHour = 60;
    const auto stored = [](double value) {
        return storeFloat(value, ErrorPosition::dateArithmetic);
    };
    const float t = stored(overhead.minutes / minutesPerHour + overhead.hour);
    // A T of exactly 12.4 (12.3999996) takes the first rule, as any later T
    // does: the moon underfoot at 0:00 and overhead at 12:23, both on the
    // date, rather than a later time that would spill past midnight.
    if (t >= overheadToUnderfoot) return {stored(static_cast<double>(t) - overheadToUnderfoot), t};
    return {t, stored(static_cast<double>(overheadToUnderfoot) + t)};
}

// The two prime times of the date. A later time past midnight has no text.
PrimeTimes computePrimeTimes(const MoonOverhead& overhead);

// " 5:07": a blank, the hour, ":" and two digits of minutes, truncated.
std::string formatPrimeTime(float hours);

// The two clock texts of computePrimeTimes written straight into one buffer,
// for a table line, which writes them on at once.
struct PrimeTimeTexts {
    static constexpr std::size_t clockTextRoom = 32;
    std::array<char, 2 * clockTextRoom> buffer{};
    std::size_t earlierLength = 0;
    std::size_t laterLength = 0;  // 0 when the later time falls after midnight
    std::string_view earlier() const { return {buffer.data(), earlierLength}; }
    std::string_view later() const { return {buffer.data() + clockTextRoom, laterLength}; }
};
PrimeTimeTexts primeTimeTexts(const MoonOverhead& overhead);
// The same of two prime times in decimal hours; a later time above 24 has no text.
PrimeTimeTexts primeTimeTexts(PrimeTimeHours hours);

}  // namespace quorvale
