/*
 * Computes the moon's overhead time, the two prime times and the moon's declination for a date and
 * place with plain arithmetic, and lays out a table of dates. Both entry paths share zone,
 * overhead and primeTexts: chain adds the declination for one date, while tableLines adds calendar
 * conversion and writes each line to a grid of screen cells and to a printer buffer. Intermediate
 * values are rounded to float at set points, so merging or reordering expressions can change
 * results. The zone number is passed from one date to the next.
 */
#include "floor.h"

#include <cmath>
#include <cstring>

namespace quorvale::floor {

namespace {

// Every quantity as the program stores it: a float rounded from the double
// (or float) right-hand side. No overflow check: the floor does only the
// arithmetic.
inline float f32(double value) { return static_cast<float>(value); }

// The constants, with the precision the program holds them in.
constexpr float referenceDay = 2447902;
// The f suffix matters even where a constant is later widened to double: 12.4f keeps its float
// rounding, so dropping the suffix shifts the last digits of results.
constexpr float synodicMonthDays = 29.5306f;
constexpr float overheadToUnderfoot = 12.4f;
constexpr float a1 = 13.1764f, a0 = 64.9755f, p1 = 0.111404f, p0 = 349.383f;
constexpr double n0 = 151.9504, n1 = 0.0529539;
constexpr float cEv = 1.2739f, cAe = 0.1858f, c3 = 0.37f, cEc = 6.2886f, c4 = 0.214f, cV = 0.6583f,
                cN = 0.16f;
constexpr double inclination = 5.145396, obliquity = 23.44184;
constexpr double tropicalYearDays = 365.2422;
constexpr double sunLongitudeAtEpoch = 278.833540;
constexpr double sunPerigee = 282.596403;
constexpr double eccentricity = 0.016718;

// 45 / arctan(1) and 4 arctan(1) as floats, and what depends only on them,
// taken once for the whole loop.
struct Fixed {
    // Degrees per radian: dividing by r gives radians, multiplying gives degrees.
    float r;
    float pi;
    double sinI, cosI, sinE, cosE;
    double keplerFactor;
};

Fixed makeFixed() {
    Fixed k{};
    // r must be set first, since the sines and cosines below divide by it.
    k.r = f32(45.0 / std::atan(1.0));
    k.pi = f32(4.0 * std::atan(1.0));
    k.sinI = std::sin(inclination / k.r);
    k.cosI = std::cos(inclination / k.r);
    k.sinE = std::sin(obliquity / k.r);
    k.cosE = std::cos(obliquity / k.r);
    k.keplerFactor = std::sqrt((1 + eccentricity) / (1 - eccentricity));
    return k;
}

// Filled during static initialisation, so code that runs in another file's static initialisers
// must not rely on it.
const Fixed fixed = makeFixed();

// Brings an angle into the range above 0 up to and including 360. -30 becomes 330, and an exact
// multiple such as 720 becomes 360, not 0.
inline float wrap360(float x) {
    const double m = 360;
    double r = x - m * std::floor(x / m);
    if (r <= 0) r += m;
    return f32(r);
}

// Half-angle form of the arcsine, in radians. x must lie within -1 to 1, or the root is NaN; x = 1
// gives 2 arctan(1), a right angle.
inline double arcsine(double x) { return 2.0 * std::atan(x / (1.0 + std::sqrt(1.0 - x * x))); }

// Solves e - eccentricity * sin(e) = meanAnomaly by Newton's method, in radians. The divisor never
// falls below 1 - 0.016718, so the division is well behaved, and the loop stops after eight rounds
// at the latest.
inline double eccentricAnomaly(double meanAnomaly) {
    double e = meanAnomaly + eccentricity * std::sin(meanAnomaly);
    for (int round = 0; round < 8; ++round) {
        const double step =
            (e - eccentricity * std::sin(e) - meanAnomaly) / (1.0 - eccentricity * std::cos(e));
        e -= step;
        if (std::fabs(step) < 1e-12) break;
    }
    return e;
}

inline float declination(float daysSince1980, const Place& place) {
    const float r = fixed.r;
    const double rd = r;
    // Shifts the date by the longitude's hours. At -90 the offset is -6, or -5 when daylightN is
    // false, so t is daysSince1980 plus 1.25 or about 1.208.
    float offset = f32(place.longitude / 15.0);
    if (!place.daylightN) offset = f32(offset + 1.0);
    const float t = f32(daysSince1980 - offset / 24.0 + 1.0);

    // The sun.
    const float sunMean = wrap360(f32(360.0 / tropicalYearDays * t));
    const float ms = wrap360(f32(sunMean + sunLongitudeAtEpoch - sunPerigee));
    const float ecc = f32(r * eccentricAnomaly(ms / r));
    // The half-angle tangent turns the eccentric anomaly into the true one. The arctangent yields
    // -180 to 180 degrees, which wrap360 brings back into range on the next step.
    const float trueAnomaly =
        f32(2.0 * r * std::atan(fixed.keplerFactor * std::tan(ecc / r / 2.0)));
    const float ls = wrap360(f32(trueAnomaly + sunPerigee));

    // The moon.
    const float l = wrap360(f32(a1 * static_cast<double>(t) + a0));
    const float mm = wrap360(f32(l - p1 * static_cast<double>(t) - p0));
    const float n = wrap360(f32(n0 - n1 * t));
    const float ev = f32(cEv * std::sin((2.0 * (static_cast<double>(l) - ls) - mm) / rd));
    // Shared by three corrections: ae, a3 and the one in n1c.
    const double sinMs = std::sin(ms / rd);
    const float ae = f32(cAe * sinMs);
    const float a3 = f32(c3 * sinMs);
    const float mm1 = f32(static_cast<double>(mm) + ev - ae - a3);
    const float l1 = f32(static_cast<double>(l) + ev + cEc * std::sin(mm1 / rd) - ae +
                         c4 * std::sin(2.0 * mm1 / rd));
    const float l2 = f32(l1 + cV * std::sin(2.0 * (static_cast<double>(l1) - ls) / rd));
    const float n1c = f32(n - cN * sinMs);
    const float u = f32(static_cast<double>(l2) - n1c);
    const double sinU = std::sin(u / rd);
    const float y = f32(sinU * fixed.cosI);
    const float x = f32(std::cos(u / rd));
    double angle = std::atan(static_cast<double>(y) / x);
    // The arctangent of a quotient covers just half the circle, so a negative x needs half a turn
    // more. For u = 135 degrees the arctangent is about -44.9, and the sum about 135.1.
    if (x <= 0) angle += fixed.pi;
    const float lm = wrap360(f32(r * angle + n1c));
    const float bm = f32(r * arcsine(sinU * fixed.sinI));
    const float d = f32(r * arcsine(fixed.cosE * std::sin(bm / rd) +
                                    fixed.sinE * std::cos(bm / rd) * std::sin(lm / rd)));
    // Rounds to the nearest quarter degree, ties upwards: -17.4 becomes -17.5, but -17.375 becomes
    // -17.25.
    return f32(std::floor(4.0 * d + 0.5) / 4.0);
}

// West is negative and each band includes its western edge: -90 gives 5, -90.5 gives 6. Outside
// -135 to -65 the number passed in comes back unchanged, which is why callers feed the previous
// result in again.
inline float zone(float longitude, float zoneNumber) {
    if (-90 <= longitude && longitude < -65) return 5;
    if (-105 <= longitude && longitude < -90) return 6;
    if (-120 <= longitude && longitude < -105) return 7;
    if (-135 <= longitude && longitude < -120) return 8;
    return zoneNumber;
}

// minutes keeps its fraction; daylight is 1 if an hour was added, else 0.
struct Overhead {
    float hour, minutes, daylight;
};

inline Overhead overhead(double julianDayNumber, int month, const Place& place) {
    // Worked example, 6 October 1990 at -90 with daylight time: day 2448171 gives 268 days, about
    // 9.0753 cycles, 1.808 hours, so 1:48, and 2:48 after the daylight hour.
    const float days = f32(julianDayNumber - referenceDay - 1);
    const float cycles = f32(days / static_cast<double>(synodicMonthDays));
    // Subtracting the floor keeps the fraction non-negative for dates before the reference day
    // too.
    const float phaseHours = f32(24.0f * (cycles - std::floor(cycles)));
    Overhead o{};
    o.hour = f32(std::floor(phaseHours));
    o.minutes = f32(60.0f * (phaseHours - std::floor(phaseHours)));
    const float z = f32(place.longitude / 15.0);
    const float f = f32(z - std::trunc(z));
    // Longitude left over from a whole 15-degree step becomes minutes. At -97.5, z is -6.5 and f
    // is -0.5, which adds 30 minutes.
    o.minutes = f32(o.minutes + (-1.0 * (f * 60.0)));
    if (o.minutes >= 60.0f) {
        o.minutes = f32(o.minutes - 60.0);
        o.hour = f32(o.hour + 1.0);
        if (o.hour == 24.0f) o.hour = 0;
    }
    o.daylight = 0;
    // Daylight time applies from May to October, by whole months.
    if (month > 4 && month < 11 && place.daylightY) {
        o.hour = f32(o.hour + 1.0);
        o.daylight = 1;
        if (o.hour == 24.0f) o.hour = 0;
    }
    return o;
}

// " 5:07" at out; returns the length.
inline int clockText(float hours, char* out) {
    // Hours and minutes are both cut down, not rounded: 5.12 hours is 7.2 minutes past, shown as "
    // 5:07". At most six characters are written, without a terminator.
    const float h = f32(std::floor(hours));
    const int m = static_cast<int>(f32(std::floor(60.0f * (static_cast<double>(hours) - h))));
    const int hour = static_cast<int>(h);
    int n = 0;
    out[n++] = ' ';
    if (hour >= 10) out[n++] = static_cast<char>('0' + hour / 10);
    out[n++] = static_cast<char>('0' + hour % 10);
    out[n++] = ':';
    out[n++] = static_cast<char>('0' + m / 10);
    out[n++] = static_cast<char>('0' + m % 10);
    return n;
}

// The prime times' texts; the later one's length is 0 past midnight.
inline void primeTexts(const Overhead& o, char* earlier, int& earlierLength, char* later,
                       int& laterLength) {
    const float t = f32(o.minutes / 60.0 + o.hour);
    float e, l;
    // The second time lies 12.4 hours before or after the overhead time, whichever keeps e the
    // earlier. An overhead time of 2.808 gives 2:48 and 15:12; 12.0 would put the later one at
    // 24.4, so it gets no text.
    if (t >= overheadToUnderfoot) {
        e = f32(static_cast<double>(t) - overheadToUnderfoot);
        l = t;
    } else {
        e = t;
        l = f32(static_cast<double>(overheadToUnderfoot) + t);
    }
    earlierLength = clockText(e, earlier);
    laterLength = l <= 24.0f ? clockText(l, later) : 0;
}

// Indexed by month from 1; entry 0 is padding, and entry 13 closes December for the m + 1 lookup.
constexpr int16_t daysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr char monthNames[13][4] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr char weekdayNames[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct Date {
    int month, day, year, weekday;
    double julianDayNumber;
};

inline Date dateOf(double dayNumber) {
    // Day 33151 gives yy = 90 and t = 33151 - 32850 - 22 = 279, which is 273 + 6: 6 October 1990.
    const float yy = f32(std::floor(dayNumber / 365.25));
    float t = f32(dayNumber - 365.0 * yy - std::floor(yy / 4.0));
    Date d{};
    d.year = static_cast<int>(yy) + 1900;
    d.julianDayNumber = dayNumber + 2415020;
    // The remainder indexes weekdayNames with 0 as Sunday: 33151 % 7 is 6, a Saturday. Day numbers
    // must not be negative.
    d.weekday = static_cast<int>(static_cast<int64_t>(dayNumber) % 7);
    const bool leap = static_cast<int>(yy) % 4 == 0;
    // In a leap year such as 1992, t is 0 on 1 January and 59 on 29 February. Earlier days move up
    // by one to fit the common-year table; later ones already fit.
    if (leap && t == 59) {
        d.month = 2;
        d.day = 29;
        return d;
    }
    if (leap && t < 59) t = f32(t + 1.0);
    d.month = 12;
    for (int m = 1; m <= 12; ++m) {
        // Both bounds are inclusive, so the ascending search matters: t = 31 matches January first
        // and becomes its 31st, not day 0 of February.
        if (daysBefore[m] <= t && t <= daysBefore[m + 1]) {
            d.month = m;
            break;
        }
    }
    d.day = static_cast<int>(t - daysBefore[d.month]);
    return d;
}

// "Sat - Oct 6, 1990" at out; returns the length.
inline int dateLabel(const Date& d, char* out) {
    // Writes at most 18 characters and no terminator, so callers must use the returned length.
    int n = 0;
    std::memcpy(out, weekdayNames[d.weekday], 3);
    std::memcpy(out + 3, " - ", 3);
    std::memcpy(out + 6, monthNames[d.month], 3);
    out[9] = ' ';
    n = 10;
    if (d.day >= 10) out[n++] = static_cast<char>('0' + d.day / 10);
    out[n++] = static_cast<char>('0' + d.day % 10);
    out[n++] = ',';
    out[n++] = ' ';
    int y = d.year;
    // The year is filled in from its last digit back and must have four digits.
    out[n + 3] = static_cast<char>('0' + y % 10);
    y /= 10;
    out[n + 2] = static_cast<char>('0' + y % 10);
    y /= 10;
    out[n + 1] = static_cast<char>('0' + y % 10);
    out[n] = static_cast<char>('0' + y / 10);
    return n + 4;
}

constexpr uint8_t yellow = 14, blue = 1;

// Columns and out.row count from 1. The caller must keep the text inside the row.
inline void put(TableOutput& out, int column, const char* text, int length) {
    auto& row = out.cells[out.row - 1];
    for (int i = 0; i < length; ++i)
        row[column - 1 + i] = {static_cast<uint8_t>(text[i]), yellow, blue};
}

// Blanks from up to but not including to; nothing happens if they are equal.
inline void blanks(TableOutput& out, int from, int to) {
    auto& row = out.cells[out.row - 1];
    for (int c = from; c < to; ++c) row[c - 1] = {' ', yellow, blue};
}

inline void lineEnd(TableOutput& out) {
    if (out.row == 24) {
        // At row 24 the lines scroll up by one and the row number stays. The source and target
        // overlap, hence memmove.
        std::memmove(&out.cells[0], &out.cells[1], 23 * sizeof out.cells[0]);
        for (auto& cell : out.cells[23]) cell = {' ', yellow, blue};
    } else {
        ++out.row;
    }
}

}  // namespace

ChainResult chain(const ChainDate& date, const Place& place, float zoneNumber) {
    ChainResult result;
    result.zoneNumber = zone(place.longitude, zoneNumber);
    const Overhead o = overhead(date.julianDayNumber, date.month, place);
    result.hour = o.hour;
    result.minutes = o.minutes;
    result.daylightInEffect = o.daylight;
    result.declination = declination(date.daysSince1980, place);
    int earlierLength, laterLength;
    primeTexts(o, result.earlierText.data(), earlierLength, result.laterText.data(), laterLength);
    // clockText writes no terminator, so it is added here; a missing later time becomes an empty
    // string.
    result.earlierText[earlierLength] = 0;
    result.laterText[laterLength] = 0;
    return result;
}

float chainOver(const std::vector<DateInfo>& dates, const Place& place) {
    float zoneNumber = 0;
    float sum = 0;
    for (const DateInfo& date : dates) {
        const ChainResult r =
            chain({date.julianDayNumber, date.daysSince1980, date.date.month}, place, zoneNumber);
        zoneNumber = r.zoneNumber;
        // Every result feeds the sum, so the optimiser must keep the work as long as the caller
        // uses the return value.
        sum += r.declination + r.earlierText[2] + r.laterText[2];
    }
    return sum;
}

// Both end dates are included. If first is after last, no line is made, but pending printer text
// is still passed on.
void tableLines(double first, double last, const Place& place, TableOutput& out) {
    constexpr std::size_t partSize = 64 * 1024;
    float zoneNumber = 0;
    char label[24], earlier[8], later[8];
    for (double day = first; day <= last; ++day) {
        const Date d = dateOf(day);
        zoneNumber = zone(place.longitude, zoneNumber);
        const Overhead o = overhead(d.julianDayNumber, d.month, place);
        int earlierLength, laterLength;
        primeTexts(o, earlier, earlierLength, later, laterLength);
        const int labelLength = dateLabel(d, label);

        // The screen: tab to 20, the label, tab to 38, four blanks and the
        // earlier time, tab to 51, the later time, the line end.
        blanks(out, 1, 20);
        put(out, 20, label, labelLength);
        // A label of up to 18 characters ends by column 37, so the gap up to column 42 is at least
        // four blanks.
        blanks(out, 20 + labelLength, 42);
        put(out, 42, earlier, earlierLength);
        blanks(out, 42 + earlierLength, 51);
        put(out, 51, later, laterLength);
        lineEnd(out);

        // The printer: tab to 20, the label, tab to 44, the earlier time,
        // tab to 57, the later time, the line end.
        std::string& p = out.printerPending;
        p.append(19, ' ');
        p.append(label, labelLength);
        // The fill widths must stay non-negative, since append takes an unsigned count. "Sat - Oct
        // 6, 1990" has 17 characters and gets 7 blanks, ending at column 43.
        p.append(43 - 19 - labelLength, ' ');
        p.append(earlier, earlierLength);
        p.append(56 - 43 - earlierLength, ' ');
        p.append(later, laterLength);
        p.push_back('\n');
        // Tested after a whole line, so a part never splits one and may slightly exceed 64 KiB.
        // The bytes are counted even when the text is not kept.
        if (p.size() >= partSize) {
            out.printedBytes += p.size();
            if (out.keepPrinted) out.printed += p;
            p.clear();
        }
    }
    // Passes on the last partial batch, so the buffer is empty on return and printedBytes covers
    // every line.
    out.printedBytes += out.printerPending.size();
    if (out.keepPrinted) out.printed += out.printerPending;
    out.printerPending.clear();
    (void)zoneNumber;
}

}  // namespace quorvale::floor
