/*
 * Works out a day's classic times, zone label and chart curve, offered both as a TimesSource and
 * as plain functions running the same code. The day comes first: its overhead time yields the two
 * prime times, and the resulting DayTimes feeds the label and the chart. No state is kept between
 * calls, and the callbacks ignore their void pointer.
 */
#include "classic/classic_times.h"

#include <limits>

#include "classic/moon_declination.h"
#include "classic/prime_times.h"
#include "classic/rating_curve.h"
#include "classic/zone_label.h"
#include "classic/zone_number.h"

namespace quorvale {

namespace {

void dayOfSource(void*, const Location& location, const DateInfo& date, bool forChart,
                 DayTimes& out) {
    const DaylightFlag flag = daylightFlagOf(location.daylightFlag);
    out.overhead =
        estimateMoonOverhead(date.julianDayNumber, date.date.month, location.longitude, flag);
    // An overhead time of 5.0 hours gives 5.0 and 17.4; one of 13.0 gives 0.6 and 13.0.
    const PrimeTimeHours prime = primeTimeHours(out.overhead);
    out.earlierPrime = prime.earlier;
    out.laterPrime = prime.later;
    // Only the chart reads the declination, and its calculation can neither
    // fail nor show anything: a table does without it.
    if (forChart)
        out.moonDeclination = computeMoonDeclination(date.daysSince1980, location.longitude, flag);
}

std::string_view zoneLabelOfSource(void*, const Location& location, const DayTimes& times) {
    // A longitude outside the four zones has none, and no label.
    return zoneLabelText(zoneNumberOf(location.longitude), times.overhead.daylightInEffect);
}

// Needs times filled with forChart set: otherwise the day step leaves moonDeclination untouched,
// and the rating factor would rest on whatever it held.
void chartOfSource(void*, const Location& location, const DateInfo&, const DayTimes& times,
                   ChartCurve& out) {
    // Columns outside curveFirstColumn to curveLastColumn keep this NaN.
    out.fill(std::numeric_limits<float>::quiet_NaN());
    const float factor = ratingFactorOf(location.latitude, times.moonDeclination);
    const int shift = curveShiftOf(times.overhead);
    for (int x = curveFirstColumn; x <= curveLastColumn; ++x)
        out[static_cast<std::size_t>(x)] = curveY(x, factor, shift);
}

}  // namespace

void classicDayTimes(const Location& location, const DateInfo& date, bool forChart, DayTimes& out) {
    dayOfSource(nullptr, location, date, forChart, out);
}

void classicChartCurve(const Location& location, const DayTimes& times, ChartCurve& out) {
    // An empty date will do, since the curve depends only on location and times.
    chartOfSource(nullptr, location, DateInfo{}, times, out);
}

std::string_view classicZoneLabel(const Location& location, const DayTimes& times) {
    return zoneLabelOfSource(nullptr, location, times);
}

TimesSource classicTimesSource() {
    TimesSource source;
    source.day = dayOfSource;
    source.chart = chartOfSource;
    source.zoneLabel = zoneLabelOfSource;
    return source;
}

}  // namespace quorvale
