#pragma once
// The times seam: what the chart and the prime-times table show for one
// local date of a location, from whichever calculation the program was
// started with. The screens read only these records; the classic estimate
// (classic/classic_times.h) fills them, and so may a calculation over an accurate
// ephemeris, which the screens never see.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_types.h"
#include "core/forecast_types.h"
#include "core/location.h"

namespace quorvale {

// The day's times on the location's clock, in decimal hours from the local
// midnight that starts the date (0 <= hours < 24, except as said).
struct DayTimes {
    // The moon overhead as the chart centres its curve on it: whole hour,
    // minutes, and 1 in daylightInEffect when the clock shows daylight time.
    MoonOverhead overhead;
    // The two prime times, moon overhead and underfoot, the earlier first.
    // A later time above 24 falls after midnight and is shown as no time.
    float earlierPrime = 0;
    float laterPrime = 0;
    // Rise and set of the moon and the sun; none when the body does not
    // rise (or set) that day, and always none for the classic estimate.
    std::optional<float> moonrise;
    std::optional<float> moonset;
    std::optional<float> sunrise;
    std::optional<float> sunset;
    // The moon's illuminated fraction, 0 to 1, and its phase's name ("Full
    // Moon"); none and empty for the classic estimate.
    std::optional<float> illuminatedFraction;
    std::string_view phaseName;
    // The moon's declination in degrees north, for the chart's curve; set
    // only when the chart was asked for.
    float moonDeclination = 0;
};

// The chart's curve, one value for each of the 320 pixel columns of the
// chart screen: the curve's y there (pixel rows down from the top, 30 at the
// top line of the grid and 180 at its bottom, smaller being better); NaN
// where the curve has no point (left of column 27 and right of 315).
inline constexpr int chartCurveColumns = 320;
using ChartCurve = std::array<float, chartCurveColumns>;

// A place of the world's gazetteer as the city list shows it.
struct PlaceMatch {
    std::string title;    // "Chicago, IL, US", in code page 437
    float latitude = 0;   // degrees, north positive
    float longitude = 0;  // degrees, east positive
};

// A calculation the screens can ask. self is handed back to each call: what
// the source keeps between calls (the zones it has read, say).
struct TimesSource {
    void* self = nullptr;
    // The times of date at location; with forChart also what the chart's
    // curve is made from (the declination). Filling out never fails.
    void (*day)(void* self, const Location& location, const DateInfo& date, bool forChart,
                DayTimes& out) = nullptr;
    // The chart's curve for the times that day gave for the same date.
    void (*chart)(void* self, const Location& location, const DateInfo& date, const DayTimes& times,
                  ChartCurve& out) = nullptr;
    // The name of the clock the times that day gave are on, written under
    // the chart and the table ("Central Standard Time"); empty for none. The
    // text stays valid as long as the source.
    std::string_view (*zoneLabel)(void* self, const Location& location,
                                  const DayTimes& times) = nullptr;
    // The place the coordinates of location resolve to, for the location
    // form to show once it is filed: the nearest place of the world's
    // gazetteer, how far, and the time zone ("Chicago, IL, US, 2 km;
    // America/Chicago"), in code page 437; empty when there is none. Null
    // for a calculation that has no places (the classic estimate). The text
    // stays valid as long as the source.
    std::string_view (*placeOf)(void* self, const Location& location) = nullptr;
    // The places of the world's gazetteer that query names ("Chicago",
    // "Paris, FR"; case and accents do not matter), best first, at most
    // room of them; none for an empty query or when the gazetteer cannot be
    // read. Null for a calculation that has no places.
    std::vector<PlaceMatch> (*searchPlaces)(void* self, std::string_view query,
                                            std::size_t room) = nullptr;
    // A calendar of the calculation's own, for dates typed with a four-digit
    // year and the steps of a block of dates: the proleptic Gregorian
    // calendar over the span the calculation serves (1800-01-02 to
    // 2200-12-30 for the engine). dayOfDate gives whether date is a real
    // date of it within the span (29 February 2100 is not), and its day
    // number (1 = 1 January 1900, counted on that calendar, so weekdays
    // follow from it as from the classic count); dateOfDay the reverse,
    // false outside the span. Both null for the classic estimate, whose
    // calendar is the classic one.
    bool (*dayOfDate)(void* self, const std::chrono::year_month_day& date,
                      double& dayNumber) = nullptr;
    bool (*dateOfDay)(void* self, double dayNumber, std::chrono::year_month_day& date) = nullptr;
    // The word the chart's title row and the printed table's heading carry
    // for this calculation ("ACCURATE"); empty for the classic estimate,
    // whose screens carry none.
    std::string_view mark;
};

}  // namespace quorvale
