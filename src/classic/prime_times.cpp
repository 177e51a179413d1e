#include "classic/prime_times.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/error_positions.h"
#include "core/float_rules.h"
#include "core/number_text.h"

namespace quorvale {

namespace {

// Days are counted from Julian Day Number 2447903, 11 January 1990.
constexpr float referenceDay = 2447902;
constexpr float synodicMonthDays = 29.5306f;  // 29.53059959411621
constexpr float hoursPerDay = 24;
constexpr float minutesPerHour = 60;
constexpr float degreesPerHour = 15;

// Every quantity is stored as a float once computed: the truncated minutes
// the user reads depend on it (longitude -70 adds 39.99999 minutes, not 40).
float stored(double value) { return storeFloat(value, ErrorPosition::dateArithmetic); }

// The clock text of any hour and minutes from their number texts, at out;
// its length. Out of line: no prime time takes it.
[[gnu::noinline]] std::size_t writeClockTextOfNumbers(float h, float m, char* out) {
    std::string minutesText = numberToText(m).substr(1);  // without the sign blank
    if (minutesText.size() < 2) minutesText = "0" + minutesText;
    // The hour keeps the blank the number text puts before a positive number.
    const std::string text = numberToText(h) + ":" + minutesText;
    const std::size_t length = std::min(text.size(), PrimeTimeTexts::clockTextRoom);
    std::memcpy(out, text.data(), length);
    return length;
}

// The clock text of hours at out (room for clockTextRoom characters); its
// length. Every prime time, an hour from 0 to 99 and whole minutes below
// 60, is written straight from its digits, " 5:07", as the number texts of
// the hour and the minutes give it; any other value takes the number texts.
std::size_t writeClockText(float hours, char* out) {
    const float h = stored(std::floor(hours));
    const float m = stored(std::floor(minutesPerHour * (static_cast<double>(hours) - h)));
    if (!(h >= 0 && h < 100 && m >= 0 && m < 60)) return writeClockTextOfNumbers(h, m, out);
    const int hour = static_cast<int>(h);
    const int minutes = static_cast<int>(m);
    char* at = out;
    *at++ = ' ';
    if (hour >= 10) *at++ = static_cast<char>('0' + hour / 10);
    *at++ = static_cast<char>('0' + hour % 10);
    *at++ = ':';
    *at++ = static_cast<char>('0' + minutes / 10);
    *at++ = static_cast<char>('0' + minutes % 10);
    return static_cast<std::size_t>(at - out);
}

PrimeTimeTexts textsOf(const PrimeTimeHours& hours) {
    PrimeTimeTexts texts;
    texts.earlierLength = writeClockText(hours.earlier, texts.buffer.data());
    // A later time of exactly 24 stays on the date, shown as " 24:00".
    if (hours.later <= hoursPerDay)
        texts.laterLength =
            writeClockText(hours.later, texts.buffer.data() + PrimeTimeTexts::clockTextRoom);
    return texts;
}

}  // namespace

MoonOverhead estimateMoonOverhead(double julianDayNumber, int month, float longitude,
                                  DaylightFlag daylightFlag) {
    const float days = stored(julianDayNumber - referenceDay - 1);
    const float cycles = stored(days / static_cast<double>(synodicMonthDays));
    // floor keeps the fraction in [0, 1) for dates before the reference too.
    const float phaseHours = stored(hoursPerDay * (cycles - std::floor(cycles)));
    MoonOverhead overhead;
    overhead.hour = stored(std::floor(phaseHours));
    overhead.minutes = stored(minutesPerHour * (phaseHours - std::floor(phaseHours)));

    // Four minutes for every degree west of the meridian at trunc(z) * 15.
    const float z = stored(longitude / static_cast<double>(degreesPerHour));
    const float f = stored(z - std::trunc(z));
    overhead.minutes =
        stored(overhead.minutes + (-1.0 * (f * static_cast<double>(minutesPerHour))));
    if (overhead.minutes >= minutesPerHour) {
        overhead.minutes = stored(overhead.minutes - static_cast<double>(minutesPerHour));
        overhead.hour = stored(overhead.hour + 1.0);
        if (overhead.hour == hoursPerDay) overhead.hour = 0;
    }

    // May to October only, whatever the day: April and November never get
    // the hour, and a lower-case "y" adds nothing.
    overhead.daylightInEffect = 0;
    if (month > 4 && month < 11 && clockKeepsDaylight(daylightFlag)) {
        overhead.hour = stored(overhead.hour + 1.0);
        overhead.daylightInEffect = 1;
        if (overhead.hour == hoursPerDay) overhead.hour = 0;
    }
    return overhead;
}

PrimeTimes computePrimeTimes(const MoonOverhead& overhead) {
    const PrimeTimeHours hours = primeTimeHours(overhead);
    const PrimeTimeTexts texts = textsOf(hours);
    PrimeTimes times;
    times.earlier = hours.earlier;
    times.later = hours.later;
    times.earlierText = texts.earlier();
    times.laterText = texts.later();
    return times;
}

PrimeTimeTexts primeTimeTexts(const MoonOverhead& overhead) {
    return textsOf(primeTimeHours(overhead));
}

PrimeTimeTexts primeTimeTexts(PrimeTimeHours hours) { return textsOf(hours); }

std::string formatPrimeTime(float hours) {
    char text[PrimeTimeTexts::clockTextRoom];
    return std::string(text, writeClockText(hours, text));
}

}  // namespace quorvale
