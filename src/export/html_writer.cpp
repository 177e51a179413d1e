/*
 * Writes the export as a single HTML page with its style and SVG charts inline. beginHtml puts out
 * the head, the shared chart frame and the header; then each place only notes its days as they
 * arrive, and htmlPlaceEnd writes the whole place month by month, first the grid of day cells,
 * then the day charts; endHtml closes the page. Cells, index lines and best-day lists link to
 * sections by ids that are built by the same helpers on both sides. Instants reach a chart through
 * DayClock, which places them on the local clock's axis. writeHtmlPage drives the same functions
 * for places already in memory.
 */
#include "export/html_writer.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "events/phases.h"
#include "export/best_days.h"
#include "export/html_text.h"
#include "export/local_time_text.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/window_text.h"
#include "export/writer_text.h"
#include "export/writers.h"

namespace quorvale::exporting {

namespace {

// The day chart's coordinates: one unit across is one five-minute step of
// the curve (288 for the 24 hours of the clock), 100 units up is the full
// score. The plot sits inside margins for the band labels and the hours.
constexpr double plotLeft = 26;
constexpr double plotTop = 4;
constexpr double plotWidth = 288;
constexpr double plotHeight = 100;
// The plot ends at 26 + 288 = 314 across and 4 + 100 = 104 down. The 8 units left over on the
// right hold half of the centred "24", and the 18 below hold the hour numbers, whose baseline is
// at 115.
constexpr int chartWidth = 322;
constexpr int chartHeight = 122;
// With steps of 300 seconds this is 12 units an hour. plotWidth is written out as 24 times that,
// so a different step length needs a new plotWidth too.
constexpr double stepsPerHour = 3600.0 / ratingStepSeconds;

// The curve keeps the points it needs to stay within this many units of
// the five-minute samples: less than a pixel at any size the page shows it.
constexpr double curveTolerance = 0.35;

// Changes ASCII capitals only and does not depend on the locale; other bytes, such as those of
// UTF-8 letters, pass through as they are.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

// The page's class of a label: "ex", "vg", "gd", "fr".
std::string labelClass(RatingLabel label) { return lower(labelText(label)); }

// A number in tenths as the shortest SVG text: 12, 12.5, -0.5.
std::string tenthsText(long tenths) {
    // The sign is written on its own because -5 / 10 is 0 in integers and would lose it: -5 gives
    // "-", then "0", then ".5".
    std::string text = tenths < 0 ? "-" : "";
    const long magnitude = std::labs(tenths);
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

// Rounds to the nearest tenth, halves away from zero. Chart coordinates go through here before
// they are printed, so one decimal is the finest step on a chart.
long toTenths(double units) { return std::lround(units * 10); }

std::string unitsText(double units) { return tenthsText(toTenths(units)); }

// "UTC-5", "UTC+5:45", "UTC+0".
std::string utcOffsetText(int offsetSeconds) {
    // Hours and minutes are split from the magnitude and the sign is added apart, so -12600
    // seconds become 210 minutes and then "UTC-3:30". Whole hours leave out the minutes, and odd
    // seconds are dropped.
    const int minutes = std::abs(offsetSeconds) / 60;
    std::string text =
        std::string("UTC") + (offsetSeconds < 0 ? "-" : "+") + std::to_string(minutes / 60);
    if (minutes % 60 != 0) {
        char rest[8];
        std::snprintf(rest, sizeof rest, ":%02d", minutes % 60);
        text += rest;
    }
    return text;
}

// The zone's name and abbreviation are escaped here, so callers insert the result as it is and
// must not escape it again.
std::string zoneText(const std::string& zoneName, const events::ZoneOffset& offset) {
    return htmlText(zoneName) + ", " + htmlText(offset.abbreviation) + ", " +
           utcOffsetText(offset.offsetSeconds);
}

// The sign becomes a letter and the number loses it: -33.8688 and 151.2093 read as 33.8688 S and
// 151.2093 E. Zero counts as north and east.
std::string coordinatesText(double latitudeDeg, double longitudeDeg) {
    return fixedText(std::abs(latitudeDeg), 4) + "&#176; " + (latitudeDeg < 0 ? "S" : "N") + ", " +
           fixedText(std::abs(longitudeDeg), 4) + "&#176; " + (longitudeDeg < 0 ? "W" : "E");
}

constexpr std::array<const char*, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The place's index is part of the id because two places usually cover the same months, and an id
// may occur once in a page. writeMonth sets this id and writeMonthIndex links to it.
std::string monthId(std::size_t placeIndex, const events::LocalDate& date) {
    return "m" + std::to_string(placeIndex) + "-" + dateText(date).substr(0, 7);
}

std::string placeId(std::size_t placeIndex) { return "p" + std::to_string(placeIndex); }

// writeDayChart sets this id, and writeDayCell and dayLink point to it. A change of its form has
// to stay in this one function or the links lose their targets.
std::string dayId(std::size_t placeIndex, const events::LocalDate& date) {
    return "d" + std::to_string(placeIndex) + "-" + dateText(date);
}

// ---- the page's style and the shared pictures ----------------------------

constexpr std::string_view pageStyle = R"(*{box-sizing:border-box}
body{margin:0 auto;max-width:68rem;padding:.5rem .8rem;font:15px/1.4 system-ui,sans-serif;color:#111;background:#fff}
h1{font-size:1.5rem;margin:.4rem 0}h2{font-size:1.3rem;margin:1rem 0 .2rem}
h3{font-size:1.15rem;margin:1.4rem 0 .4rem}h4{font-size:.95rem;margin:0 0 .1rem}
.rule,footer{font-size:.85rem;color:#333}.ix a{white-space:nowrap;margin-right:.4em}
.hd,.wk{display:grid;grid-template-columns:repeat(7,minmax(0,1fr));gap:3px;margin-top:3px}
.hd{font-weight:600;text-align:center;font-size:.8rem}
.c{display:block;min-height:6.4em;padding:3px 5px;border:1px solid #666;color:#111;text-decoration:none;font-size:.78rem;line-height:1.3}
.c b{font-size:1.1rem}.c .w{display:none}.c i{font-style:normal;font-weight:700;float:right}
.c span,.c em{display:block}.c em{font-style:normal;font-weight:700;text-transform:uppercase}
.ex{background:#1b5e20;color:#fff}.vg{background:#66bb6a}.gd{background:#c8e6c9}.fr{background:#fff}
.sk{background:repeating-linear-gradient(45deg,#fff 0 6px,#ddd 6px 12px);color:#444}
.td{outline:3px solid #b71c1c;outline-offset:-4px}
.s1{grid-column-start:2}.s2{grid-column-start:3}.s3{grid-column-start:4}.s4{grid-column-start:5}.s5{grid-column-start:6}.s6{grid-column-start:7}
.m{width:1.15em;height:1.15em;vertical-align:-.25em}.m circle{fill:#333;stroke:#888;stroke-width:.1}.m path{fill:#fff}
.lg{list-style:none;padding:0;margin:.5rem 0;display:flex;flex-wrap:wrap;gap:.3rem 1.2rem;font-size:.8rem}
.lg span,.r{display:inline-block;min-width:2.2em;padding:0 .3em;border:1px solid #666;text-align:center;font-weight:700}
.days{display:grid;grid-template-columns:repeat(auto-fill,minmax(19rem,1fr));gap:.9rem 1.4rem;margin-top:1.2rem}
.d{break-inside:avoid}.d svg{display:block;width:100%;height:auto}
.d ul{margin:.15rem 0;padding-left:1.1rem}.d ul,.d p{font-size:.8rem}.d p{margin:.1rem 0}.z{color:#444;white-space:nowrap}
svg text{font:10px system-ui,sans-serif;fill:#222}svg .b{font-size:8.5px}
.k{fill:none;stroke:#0d2a6b;stroke-width:1.4;stroke-linejoin:round}.n{fill:#000;fill-opacity:.15}.j{fill:url(#h)}
@media (max-width:40rem){.hd{display:none}.wk{grid-template-columns:1fr;gap:2px;margin-top:.7rem}
.wk>.c{grid-column-start:auto;min-height:0;display:flex;flex-wrap:wrap;align-items:center;gap:0 .6em}
.c .w,.c span,.c em{display:inline}.c i{float:none}
.bd a,.ix a{display:inline-block;min-width:44px;min-height:44px;line-height:44px;text-align:center}}
.bd{margin:0 0 .3rem}.bd .r{min-width:0;font-size:.85em}.bd a{color:inherit}
details.rule{margin:.3rem 0}summary{cursor:pointer}
@media print{@page{margin:10mm}body{max-width:none;padding:0;font-size:9.5pt}.ix,details{display:none}
h1{font-size:1.3rem;margin:0 0 .2rem}h2{margin:.5rem 0 0}h3{margin:.6rem 0 .2rem}header p{margin:.2rem 0}
.c,.r,.lg span,svg{-webkit-print-color-adjust:exact;print-color-adjust:exact}.bd a{text-decoration:none}
.days{break-before:page;grid-template-columns:1fr 1fr}.days+.mo,.pl+.pl{break-before:page}
.c{min-height:6.6em;font-size:7.5pt;line-height:1.25}.lg{margin:.3rem 0 0}}
)";

// The frame every day chart shares: the rating's bands with their labels,
// the hours of the clock and the plot's border, drawn once as a symbol.
// The hatching marks the hour a change of the clock skips or repeats.
void writeSharedPictures(std::ostream& out) {
    // The zero size and absolute position keep this svg out of the layout while its two ids stay
    // usable: the style's .j rule paints with pattern h, and each day chart draws symbol f with a
    // use element.
    out << "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\">"
           "<title>The frame of the day charts</title><defs><pattern id=\"h\" width=\"4\" "
           "height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
           "<path d=\"M0 0v4\" stroke=\"#b71c1c\" stroke-width=\"1.5\"/></pattern></defs>"
           "<symbol id=\"f\">";
    // One fill for each entry of labelsHighFirst, matched by index. A label added there needs a
    // fill here, or bandFill[i] reads past the end.
    static constexpr std::string_view bandFill[] = {"#a5d6a7", "#c8e6c9", "#e8f5e9", "#fff"};
    // Each band runs from the threshold of the label above it down to its own, starting at a score
    // of 1. If the first threshold were 0.8, its band would go from y = 4 to y = 24 and its
    // label's baseline would sit at 14 + 3 = 17. This needs the labels in falling order.
    double top = 1;
    for (std::size_t i = 0; i < labelsHighFirst.size(); ++i) {
        const double bottom = labelThreshold(labelsHighFirst[i]);
        const double y0 = plotTop + plotHeight * (1 - top);
        const double y1 = plotTop + plotHeight * (1 - bottom);
        out << "<rect x=\"" << unitsText(plotLeft) << "\" y=\"" << unitsText(y0) << "\" width=\""
            << unitsText(plotWidth) << "\" height=\"" << unitsText(y1 - y0) << "\" fill=\""
            << bandFill[i] << "\"/><text x=\"" << unitsText(plotLeft - 3) << "\" y=\""
            << unitsText((y0 + y1) / 2 + 3) << "\" text-anchor=\"end\" class=\"b\">"
            << labelText(labelsHighFirst[i]) << "</text>";
        top = bottom;
    }
    std::string grid;
    // The hour lines are gathered into one path and drawn after the loop, above the band fills,
    // while the hour numbers go out at once. With 12 units an hour, hour 3 stands at x = 26 + 36 =
    // 62.
    for (int hour = 0; hour <= 24; hour += 3) {
        const double x = plotLeft + hour * stepsPerHour;
        grid += "M" + unitsText(x) + " " + unitsText(plotTop) + "v" + unitsText(plotHeight);
        out << "<text x=\"" << unitsText(x) << "\" y=\"" << unitsText(plotTop + plotHeight + 11)
            << "\" text-anchor=\"middle\">" << hour << "</text>";
    }
    // The symbol has no viewBox of its own, so its units are those of the chart that uses it and
    // the frame lines up with the curve. The border comes last and covers the ends of the grid
    // lines.
    out << "<path d=\"" << grid << "\" stroke=\"#000\" stroke-opacity=\".25\" stroke-width=\".6\"/>"
        << "<rect x=\"" << unitsText(plotLeft) << "\" y=\"" << unitsText(plotTop) << "\" width=\""
        << unitsText(plotWidth) << "\" height=\"" << unitsText(plotHeight)
        << "\" fill=\"none\" stroke=\"#444\" stroke-width=\".8\"/></symbol></svg>\n";
}

// ---- the moon's disc --------------------------------------------------------

// The disc as seen from the place: the lit limb on the right while the moon
// waxes north of the equator, on the left south of it. The terminator is
// half an ellipse whose width follows the lit fraction.
std::string moonDisc(const events::MoonPhase& moon, double latitudeDeg) {
    // The clamp keeps the ellipse's width at 1 or less and the percentage between 0 and 100, even
    // if the fraction strays slightly outside its range.
    const double lit = std::clamp(moon.illuminatedFraction, 0.0, 1.0);
    const bool waxing = moon.ageDays < events::synodicMonthDays / 2;
    // Comparing the two booleans covers all four cases: a waxing moon in the north and a waning
    // one in the south are lit on the right, the other two on the left. The equator counts as
    // north.
    const bool litRight = waxing == (latitudeDeg >= 0);
    const bool gibbous = lit > 0.5;
    char rx[16];
    // The half width of the terminator in disc radii: 0.00 at half moon, where SVG draws an arc
    // without radius as a straight line, 0.50 at three quarters lit, and 1.00 at new or full moon.
    std::snprintf(rx, sizeof rx, "%.2f", std::abs(2 * lit - 1));
    // Top to bottom along the lit limb, then back up along the terminator,
    // which bulges away from the limb when more than half is lit.
    const char limbSweep = litRight ? '1' : '0';
    // A sweep of 1 runs clockwise. The terminator is drawn upwards, so clockwise takes it through
    // the left half. A gibbous moon lit on the right needs that bulge to the left, and so does a
    // crescent lit on the left; the other two cases bulge to the right.
    const char terminatorSweep = (gibbous == litRight) ? '1' : '0';
    std::string disc = "<svg class=\"m\" viewBox=\"-1 -1 2 2\" role=\"img\"><title>";
    disc += htmlText(moon.name);
    // The percentage is rounded in the same way as in moonLine, so the disc's title and the line
    // under the chart agree for the same day.
    disc += ", " + std::to_string(std::lround(lit * 100)) + "% lit</title><circle r=\"1\"/>";
    disc += "<path d=\"M0-1A1 1 0 0 " + std::string(1, limbSweep) + " 0 1A" + rx + " 1 0 0 " +
            terminatorSweep + " 0-1\"/></svg>";
    return disc;
}

// ---- the clock of one day -------------------------------------------------

// Where an instant of the day falls on the chart's 0 to 24 hour axis of the
// place's clock, in five-minute units. A change of the clock moves the
// instants after it by the change, so that a skipped hour leaves a gap and
// a repeated one is drawn twice over the same hour.
struct DayClock {
    // The zone is borrowed and has to outlive the clock. dayClock fills in all four fields; with
    // the defaults alone xAt would follow a null pointer.
    const events::TimeZone* zone = nullptr;
    events::UtSeconds start = 0;
    int startOffset = 0;
    double startX = 0;  // 0 unless the day starts after midnight

    // Elapsed seconds plus the change of offset since the day began. Two hours into a day whose
    // clock has gone forward by one, (7200 + 3600) / 300 = 36 units, which is 03:00 on the axis.
    // The result is not held inside the plot; callers that need that clamp it.
    double xAt(events::UtSeconds at) const {
        const int offset = zone->offsetAt(at).offsetSeconds;
        return startX + (at - start + offset - startOffset) / ratingStepSeconds;
    }
};

DayClock dayClock(const events::TimeZone& zone, const events::LocalDay& day) {
    DayClock clock;
    clock.zone = &zone;
    clock.start = day.start;
    clock.startOffset = zone.offsetAt(day.start).offsetSeconds;
    const LocalClock local = localClockAt(zone, day.start);
    // The start is read from the local clock instead of being taken as midnight: a day that begins
    // at 01:00 gets 60 * 60 / 300 = 12 units, and an ordinary one gets 0.
    clock.startX = (local.hour * 60 + local.minute) * 60.0 / ratingStepSeconds;
    return clock;
}

struct ClockChange {
    // The first second on which the new offset holds; one second earlier still reads the old
    // clock.
    events::UtSeconds at = 0;
    events::ZoneOffset before;
    events::ZoneOffset after;
};

// The changes of the clock inside the day, found to the second.
std::vector<ClockChange> clockChanges(const events::TimeZone& zone, const events::LocalDay& day) {
    std::vector<ClockChange> changes;
    events::ZoneOffset previous = zone.offsetAt(day.start);
    events::UtSeconds low = day.start;
    // The search stops one second before day.end because that instant already belongs to the next
    // day, and so does a change that falls on it. Each pass looks one rating step further and
    // refines only a step whose two ends differ.
    while (low < day.end - 1) {
        const events::UtSeconds probe = std::min(low + ratingStepSeconds, day.end - 1);
        const events::ZoneOffset now = zone.offsetAt(probe);
        // Only the offset is compared, so a new abbreviation with the same offset is no change of
        // the clock.
        if (now.offsetSeconds != previous.offsetSeconds) {
            events::UtSeconds high = probe;
            // Halves the step while low keeps the old offset and high a different one. As long as
            // they are more than a second apart, the floored middle lies strictly between whole
            // seconds, so the loop ends; a step of 300 seconds takes about nine halvings.
            while (high - low > 1) {
                const events::UtSeconds middle = std::floor((low + high) / 2);
                if (zone.offsetAt(middle).offsetSeconds == previous.offsetSeconds) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            changes.push_back({high, previous, now});
            previous = now;
        }
        // Goes on from the probe and not from the refined low, so the walk keeps its even steps
        // and the change just found is not met again.
        low = probe;
    }
    return changes;
}

// ---- the curve --------------------------------------------------------------

struct Point {
    double x;
    double y;
};

// Ramer, Douglas and Peucker: the fewest points that stay within the
// tolerance of every sample.
void simplify(const std::vector<Point>& points, std::size_t first, std::size_t last,
              std::vector<bool>& keep) {
    // Both ends are already kept by the caller, so a stretch with no point between them is
    // finished.
    if (last <= first + 1) return;
    const Point a = points[first];
    const Point b = points[last];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The height of a point above the chord is the cross product divided by the chord's length. If
    // both ends coincide the length is 0, and the plain distance to that end is used to avoid the
    // division.
    const double length = std::hypot(dx, dy);
    double farthest = -1;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double distance =
            length == 0 ? std::hypot(points[i].x - a.x, points[i].y - a.y)
                        : std::abs(dy * (points[i].x - a.x) - dx * (points[i].y - a.y)) / length;
        if (distance > farthest) {
            farthest = distance;
            index = i;
        }
    }
    // If the farthest point is close enough, all the points between the ends are dropped.
    // Otherwise it is kept and becomes an end of both halves; it lies strictly between first and
    // last, so each half is shorter and the recursion ends.
    if (farthest <= curveTolerance) return;
    keep[index] = true;
    simplify(points, first, index, keep);
    simplify(points, index, last, keep);
}

// One run of the curve as a path: absolute start, then relative steps in
// tenths of a unit, so that rounding never adds up along the day.
std::string pathOf(const std::vector<Point>& points) {
    if (points.empty()) return "";
    std::vector<bool> keep(points.size(), false);
    // The ends have to be marked here because simplify marks inner points only. Without them the
    // run would not begin and stop at its true places.
    keep.front() = keep.back() = true;
    simplify(points, 0, points.size() - 1, keep);
    std::string d;
    long lastX = 0;
    long lastY = 0;
    bool started = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!keep[i]) continue;
        // The absolute position is rounded and the step is the difference of two rounded
        // positions. Points at 0, 0.14, 0.28 and 0.42 become 0, 1, 3 and 4 tenths, so the steps
        // are 1, 2 and 1 and the error stays below one tenth.
        const long x = toTenths(points[i].x);
        const long y = toTenths(points[i].y);
        if (!started) {
            d += "M" + tenthsText(x) + " " + tenthsText(y) + "l";
            started = true;
        } else {
            const std::string dxText = tenthsText(x - lastX);
            const std::string dyText = tenthsText(y - lastY);
            // A minus sign already separates two numbers in path data, so a space is written only
            // before a number without one. The steps (1, -0.5) and (1, 0.3) come out as "l1-0.5 1
            // 0.3".
            if (d.back() != 'l' && dxText[0] != '-') d += ' ';
            d += dxText;
            if (dyText[0] != '-') d += ' ';
            d += dyText;
        }
        lastX = x;
        lastY = y;
    }
    // A run of a single point has no steps, and a line command without numbers would be an error
    // in the path.
    if (d.back() == 'l') d.pop_back();
    return d;
}

// The y axis of SVG points down, so a score of 1 lands on 4, 0.75 on 29 and 0 on 104. Scores
// outside 0 to 1 are drawn on the edge of the plot.
double yOf(double score) { return plotTop + plotHeight * (1 - std::clamp(score, 0.0, 1.0)); }

// The curve on the clock's axis: a new run after every change of the
// clock. The last sample holds to the end of the day.
std::string curvePath(const DayRecord& record, const DayClock& clock) {
    std::string d;
    std::vector<Point> run;
    int runOffset = 0;
    for (std::size_t i = 0; i < record.curve.size(); ++i) {
        // Samples stand at equal distances of real time from the day's start, not of clock time. A
        // day with a change of the clock therefore has more or fewer of them, and xAt finds each
        // one's place on the axis.
        const events::UtSeconds at = record.day.start + double(i) * ratingStepSeconds;
        const int offset = clock.zone->offsetAt(at).offsetSeconds;
        if (!run.empty() && offset != runOffset) {
            // The old clock's run holds its last sample up to the change.
            run.push_back({run.back().x + 1, run.back().y});
            // Each run begins with its own absolute move, so several runs can share one path
            // attribute, and no line is drawn across the skipped or repeated hour.
            d += pathOf(run);
            run.clear();
        }
        runOffset = offset;
        run.push_back({plotLeft + clock.xAt(at), yOf(record.curve[i])});
    }
    if (!run.empty()) {
        // One second before the end is used because day.end may already have the next day's
        // offset. For an ordinary day this is 86399 / 300 = 287.997 units, which rounds to the
        // plot's right edge at 314.0.
        run.push_back({plotLeft + clock.xAt(record.day.end - 1), run.back().y});
        d += pathOf(run);
    }
    return d;
}

// ---- the sun ----------------------------------------------------------------

struct Span {
    events::UtSeconds from;
    events::UtSeconds to;
};

// The spans of the day the sun is down.
std::vector<Span> nightSpans(const events::LocalDay& day) {
    std::vector<events::Event> sun;
    for (const events::Event& event : day.events) {
        if (isSunriseOrSunset(event.kind)) {
            sun.push_back(event);
        }
    }
    // The state at the day's start follows from the first event: if that is a sunset, the sun was
    // up until then. Without events the sun counts as up unless the day is marked as down
    // throughout.
    bool up = sun.empty() ? day.sun != events::AllDay::down
                          : sun.front().kind == events::EventKind::sunset;
    std::vector<Span> spans;
    events::UtSeconds from = day.start;
    // This relies on the events being in order of time. With a sunrise at 06:52 and a sunset at
    // 18:10 the first span runs from the day's start to 06:52, and the second opens at 18:10.
    for (const events::Event& event : sun) {
        const bool rises = event.kind == events::EventKind::sunrise;
        if (rises && !up) spans.push_back({from, event.at});
        if (!rises) from = event.at;
        up = rises;
    }
    // A sunset with no sunrise after it leaves a span open, and the day's end closes it. A day
    // with the sun down throughout comes out as one span over its full length.
    if (!up) spans.push_back({from, day.end});
    return spans;
}

// ---- texts of one day -------------------------------------------------------

class DayText {
  public:
    DayText(const PlaceRecord& place, const events::LocalDate& date, HourClock hours)
        : place_(place), date_(date), hours_(hours) {}

    // The clock time as text, and marked when it falls on the day before or
    // after (a period around midnight).
    std::string time(events::UtSeconds at) const {
        // The element's attribute carries the date and time in a fixed form for programs, while
        // the visible text follows the reader's choice of clock.
        const LocalClock local = localClockAt(*place_.zone, at);
        std::string text = "<time datetime=\"" + isoLocalText(local) + "\">" +
                           clockText(local, hours_) + "</time>";
        const int days = events::daysBetween(date_, local.date);
        if (days < 0) text += "<small> (day before)</small>";
        if (days > 0) text += "<small> (next day)</small>";
        return text;
    }

    // The time without an element or a day mark. Chart titles may hold text only, and peakTimes
    // replaces the spaces in the result, which would break a tag.
    std::string plainTime(events::UtSeconds at) const {
        return clockText(localClockAt(*place_.zone, at), hours_);
    }
    HourClock hours() const { return hours_; }
    // ", at sunrise 06:52" for a period near the sun; empty otherwise.
    std::string sunMark(const Period& period) const {
        return period.nearSun ? ", " + sunMarkText(*place_.zone, period, hours_) : "";
    }

  private:
    // Held by reference, so a DayText must not outlive its place record; the functions here create
    // one for a single day and drop it when they return.
    const PlaceRecord& place_;
    events::LocalDate date_;
    HourClock hours_;
};

// Months count from 1 and the table from 0, hence the - 1. The date has to be valid, because month
// 0 would wrap to an index far outside the table.
std::string titleDate(const events::LocalDate& date) {
    return std::string(weekdayText(date)) + " " + std::to_string(events::dayOf(date)) + " " +
           monthNames[std::size_t(events::monthOf(date) - 1)] + " " +
           std::to_string(events::yearOf(date));
}

// The label gives both the text and the colour class, so the badge has the same colour as the
// day's cell in the grid.
std::string ratingBadge(const DayRating& rating) {
    return "<span class=\"r " + labelClass(rating.label) + "\">" +
           std::string(labelText(rating.label)) + " " + fixedText(rating.score, scoreDecimals) +
           "</span>";
}

// The line under the chart that names the clock, and its changes.
std::string zoneLine(const PlaceRecord& place, const events::LocalDay& day,
                     const std::vector<ClockChange>& changes, const DayText& text) {
    // The offset at the day's start leads, and each change adds a line. Because change.at is the
    // first second of the new offset, its time reads on the new clock: a jump from 02:00 is listed
    // as from 03:00.
    std::string line = zoneText(place.zoneName, place.zone->offsetAt(day.start));
    for (const ClockChange& change : changes) {
        line += "<br>from " + text.plainTime(change.at) + " " +
                htmlText(change.after.abbreviation) + ", " +
                utcOffsetText(change.after.offsetSeconds);
    }
    return line;
}

// The hatched hour of a change of the clock, with what it means.
std::string clockChangeMark(const ClockChange& change, const DayClock& clock, HourClock hours) {
    const int shiftSeconds = change.after.offsetSeconds - change.before.offsetSeconds;
    // The shift in chart units, positive when the clock goes forward: an hour is +12 or -12.
    const double shift = double(shiftSeconds) / ratingStepSeconds;
    // On the old clock the change comes at x; the new clock then reads x + shift.
    const double x = clock.startX + (change.at - clock.start) / ratingStepSeconds;
    // One unit is five minutes, so x * 5 is the minute of the day. For a change at 02:00, x = 24
    // gives hour 2 and 120 % 60 = 0 minutes; with a shift of +12 the new clock reads 36 units, or
    // 03:00.
    const LocalClock oldClock{{}, int(x / stepsPerHour), int(std::lround(x * 5)) % 60, {}};
    const double newX = x + shift;
    const LocalClock newClock{{}, int(newX / stepsPerHour), int(std::lround(newX * 5)) % 60, {}};
    const std::string minutes = std::to_string(std::abs(shiftSeconds) / 60) + " minutes";
    const std::string meaning =
        std::string(shift > 0 ? "Clocks go forward" : "Clocks go back") + " from " +
        clockText(oldClock, hours) + " to " + clockText(newClock, hours) +
        (shift > 0 ? ": " + minutes + " skipped" : ": " + minutes + " come twice");
    // When the clock goes back, newX lies left of x. The smaller one is the left edge and the
    // width is the magnitude, since SVG takes no negative width: a change from 02:00 to 01:00
    // hatches units 12 to 24.
    return "<rect class=\"j\" x=\"" + unitsText(plotLeft + std::min(x, newX)) + "\" y=\"" +
           unitsText(plotTop) + "\" width=\"" + unitsText(std::abs(shift)) + "\" height=\"" +
           unitsText(plotHeight) + "\"><title>" + meaning + "</title></rect>";
}

// A day whose midnight the clock skips starts later: the hours before are
// hatched as the skipped hour of a change inside the day is.
std::string lateStartMark(const events::LocalDay& day, const DayClock& clock, const DayText& text) {
    // Called only when startX is above 0. A day that starts at 01:00 hatches the first 12 units,
    // the part of the axis where the curve has no samples.
    return "<rect class=\"j\" x=\"" + unitsText(plotLeft) + "\" y=\"" + unitsText(plotTop) +
           "\" width=\"" + unitsText(clock.startX) + "\" height=\"" + unitsText(plotHeight) +
           "\"><title>Clocks go forward at midnight: the day starts at " +
           text.plainTime(day.start) + "</title></rect>";
}

std::string sunLine(const events::LocalDay& day, const DayText& text) {
    std::string line;
    for (const events::Event& event : day.events) {
        const bool rises = event.kind == events::EventKind::sunrise;
        if (!rises && event.kind != events::EventKind::sunset) continue;
        if (!line.empty()) line += ", ";
        // Only the first event is capitalised, as it opens the sentence: "Sunrise 06:52, sunset
        // 18:10". In a day where the sunset comes first, that one gets the capital.
        line += std::string(line.empty() ? (rises ? "Sunrise " : "Sunset ")
                                         : (rises ? "sunrise " : "sunset ")) +
                text.time(event.at);
    }
    // The words for a whole day stand in only when neither event occurred. If the day carries no
    // such mark either, the line can stay empty, and writeDayChart allows for that.
    if (line.empty()) {
        if (day.sun == events::AllDay::up) line = "Sun up all day";
        if (day.sun == events::AllDay::down) line = "Sun down all day";
    }
    if (day.moon != events::AllDay::no) {
        if (!line.empty()) line += "; ";
        line += day.moon == events::AllDay::up ? "moon up all day" : "moon down all day";
    }
    return line;
}

// The moon's name is lowered because it stands in the middle of the sentence here; moonDisc shows
// it as given.
std::string moonLine(const events::MoonPhase& moon) {
    return "Moon " +
           std::to_string(std::lround(std::clamp(moon.illuminatedFraction, 0.0, 1.0) * 100)) +
           "% lit, " + lower(moon.name) + ", " + fixedText(moon.ageDays, 1) + " days old";
}

// The three times go through DayText::time, so a period around midnight shows which of its ends
// lie on a neighbouring date.
std::string periodItem(const Period& period, const DayText& text) {
    const bool major = period.kind == PeriodKind::major;
    return std::string("<li>") + (major ? "Major " : "Minor ") + text.time(period.start) +
           "&#8211;" + text.time(period.end) + ", " + std::string(eventName(period.event)) + " " +
           text.time(period.peak) + text.sunMark(period) + "</li>";
}

// ---- one day's chart --------------------------------------------------------

void writeDayChart(std::ostream& out, const PlaceRecord& place, std::size_t placeIndex,
                   const DayRecord& record, HourClock hours) {
    const events::LocalDay& day = record.day;
    const DayText text(place, day.date, hours);
    // A skipped date still gets a section with its id, because its cell in the grid links there.
    // It returns before the clock, the curve or the rating is used.
    if (day.skipped) {
        out << "<section class=\"d\" id=\"" << dayId(placeIndex, day.date) << "\"><h4>"
            << titleDate(day.date) << " <span class=\"r sk\">skipped</span></h4><p>"
            << "The clocks here went from the day before straight to the next: this date "
            << "never was.</p></section>\n";
        return;
    }
    out << "<section class=\"d\" id=\"" << dayId(placeIndex, day.date) << "\"><h4>"
        << titleDate(day.date) << " " << ratingBadge(record.rating) << "</h4>";
    // Both are worked out once and shared by the night, the hatching and the line that names the
    // clock, so these agree about where a change falls.
    const DayClock clock = dayClock(*place.zone, day);
    const std::vector<ClockChange> changes = clockChanges(*place.zone, day);
    // Without samples the drawing is left out, but the texts below are still written. Inside the
    // drawing later elements cover earlier ones: frame, night, hatching and the curve on top.
    if (!record.curve.empty()) {
        out << "<svg viewBox=\"0 0 " << chartWidth << " " << chartHeight
            << "\" role=\"img\"><title>Rating through " << titleDate(day.date) << ": "
            << labelText(record.rating.label) << ", peak " << fixedText(record.rating.peak, 2)
            << "</title><use href=\"#f\"/>";
        std::string night;
        for (const Span& span : nightSpans(day)) {
            // The clamp keeps shading inside the plot where a span ends on the next day's clock or
            // the axis would run over. If the clock goes back within a short span, x1 can lie left
            // of x0, hence the smaller edge and the magnitude below.
            const double x0 = std::clamp(clock.xAt(span.from), 0.0, plotWidth);
            const double x1 = std::clamp(clock.xAt(span.to), 0.0, plotWidth);
            // Less than half a tenth would be printed as a width of 0.
            if (std::abs(x1 - x0) < 0.05) continue;
            night += "M" + unitsText(plotLeft + std::min(x0, x1)) + " " + unitsText(plotTop) + "h" +
                     unitsText(std::abs(x1 - x0)) + "v" + unitsText(plotHeight) + "h" +
                     unitsText(-std::abs(x1 - x0)) + "z";
        }
        if (!night.empty()) out << "<path class=\"n\" d=\"" << night << "\"/>";
        if (clock.startX > 0) out << lateStartMark(day, clock, text);
        for (const ClockChange& change : changes)
            out << clockChangeMark(change, clock, text.hours());
        out << "<path class=\"k\" d=\"" << curvePath(record, clock) << "\"/></svg>";
    }
    // The day's tide under its rating curve, when the place has a station.
    writeDayTideChart(out, place, record, text.hours());
    // A record with classic times ends here: its own zone label takes the place of the zone line,
    // and periods, sun and moon are not listed. Both ways out have to close the section.
    if (record.classic) {
        // The classic method's prime times, as its table prints them.
        out << "<p>Moon overhead "
            << htmlText(classicTimeText(record.classic->overheadText, hours));
        if (!record.classic->underfootText.empty()) {
            out << ", underfoot "
                << htmlText(classicTimeText(record.classic->underfootText, hours));
        }
        out << "</p><p class=\"z\">" << htmlText(record.classic->zoneLabel) << "</p></section>\n";
        return;
    }
    out << "<p class=\"z\">" << zoneLine(place, day, changes, text) << "</p>";
    if (!record.periods.empty()) {
        out << "<ul>";
        for (const Period& period : record.periods) out << periodItem(period, text);
        out << "</ul>";
    }
    const std::string sun = sunLine(day, text);
    // The full stop after the sun's part is added only if there is one, so an empty line does not
    // leave a stray stop before the moon.
    out << "<p>" << (sun.empty() ? "" : sun + ". ") << moonLine(day.moonAtNoon) << ".</p>";
    out << "</section>\n";
}

// ---- the month grid ---------------------------------------------------------

std::string peakTimes(const DayRecord& record, PeriodKind kind, const DayText& text) {
    std::string times;
    for (const Period& period : record.periods) {
        if (period.kind != kind) continue;
        if (!times.empty()) times += ' ';
        // A time of several words ("5:10 PM") wraps as a whole.
        std::string time = text.plainTime(period.peak);
        // The replacement holds no plain space, so each pass leaves one fewer and the loop ends.
        // Plain spaces then remain only between two times, where the cell may wrap.
        for (std::size_t at; (at = time.find(' ')) != std::string::npos;) {
            time.replace(at, 1, "&#160;");
        }
        times += time;
    }
    return times;
}

void writeDayCell(std::ostream& out, const PlaceRecord& place, std::size_t placeIndex,
                  const DayRecord& record, bool today, bool firstOfMonth, HourClock hours) {
    const events::LocalDate& date = record.day.date;
    const DayText text(place, date, hours);
    const bool skipped = record.day.skipped;
    // The class picks the cell's colour. The modifiers follow it, so the first of a month on a
    // Thursday that is also today can read "c vg s3 td".
    out << "<a class=\"c " << (skipped ? std::string("sk") : labelClass(record.rating.label));
    const int column = events::weekdayIndex(date);  // Monday first, as ISO 8601 has it
    // Only the first cell has to be pushed to its weekday; the later ones follow it in the grid.
    // Thursday has index 3, and class s3 starts it in column 4. Monday needs no class, as it
    // starts in column 1.
    if (firstOfMonth && column > 0) out << " s" << column;
    if (today) out << " td";
    out << "\" href=\"#" << dayId(placeIndex, date) << "\"><b>" << events::dayOf(date)
        << "</b> <span class=\"w\">" << weekdayText(date) << "</span> ";
    // The skipped date keeps its cell, since without it the days after it in that week would slide
    // one column to the left.
    if (skipped) {
        out << "<i>skipped</i>";
        if (today) out << "<em>today</em>";
        out << "</a>";
        return;
    }
    // Classic records show their two prime times as text; the others show the moon's disc and the
    // peak times of their periods.
    if (!record.classic) out << moonDisc(record.day.moonAtNoon, place.latitudeDeg) << ' ';
    out << "<i>" << labelText(record.rating.label) << "</i>";
    if (record.classic) {
        out << "<span>OH " << htmlText(record.classic->overheadText) << "</span>";
        if (!record.classic->underfootText.empty()) {
            out << "<span>UF " << htmlText(record.classic->underfootText) << "</span>";
        }
    } else {
        const std::string majors = peakTimes(record, PeriodKind::major, text);
        const std::string minors = peakTimes(record, PeriodKind::minor, text);
        // The name stays with its first time where the times wrap.
        if (!majors.empty()) out << "<span>Maj&#160;" << majors << "</span>";
        if (!minors.empty()) out << "<span>Min&#160;" << minors << "</span>";
    }
    if (today) out << "<em>today</em>";
    out << "</a>";
}

void writeLegend(std::ostream& out, Method method) {
    out << "<ul class=\"lg\">";
    // Carries the previous label's threshold, which is the upper bound of the next one. With
    // thresholds of 0.8 and 0.6 the first two entries read "from 0.80" and "0.60 to 0.80".
    double upper = 1;
    for (RatingLabel label : labelsHighFirst) {
        const double from = labelThreshold(label);
        out << "<li><span class=\"" << labelClass(label) << "\">" << labelText(label) << "</span> "
            << labelWords(label) << ", ";
        if (label == RatingLabel::excellent) {
            out << "from " << fixedText(from, 2);
        } else if (label == RatingLabel::fair) {
            // The lowest label is described by its upper bound alone, and its own threshold is not
            // shown.
            out << "below " << fixedText(upper, 2);
        } else {
            out << fixedText(from, 2) << " to " << fixedText(upper, 2);
        }
        out << "</li>";
        upper = from;
    }
    // The classic method has its two prime times and no minor periods.
    out << (method == Method::classic ? "<li>OH, UF: the prime times, moon overhead and underfoot"
                                      : "<li>Maj, Min: peaks of the major and minor periods")
        << "</li></ul>\n";
}

// The days of a place held to its end: the page needs them all for its index.
using Days = std::span<const DayRecord>;

// "Thu 6", linked to the day's chart.
std::string dayLink(std::size_t placeIndex, const events::LocalDate& date) {
    // The link carries no month, so it is clear only beside a heading that names one, as in
    // writeBestDays.
    return "<a href=\"#" + dayId(placeIndex, date) + "\">" + std::string(weekdayText(date)) + " " +
           std::to_string(events::dayOf(date)) + "</a>";
}

// The month's best days before its grid: "Best (EX): Thu 6, Fri 7, Wed 19–Fri 21".
void writeBestDays(std::ostream& out, Days month, std::size_t placeIndex) {
    const BestDays best = bestDays(month);
    // Nothing at all is written when there are no runs, not even an empty paragraph.
    if (best.runs.empty()) return;
    out << "<p class=\"bd\">";
    // If the best label is the lowest one, no day stands out, and a sentence replaces the links.
    if (best.label == RatingLabel::fair) {
        out << "No day rated above FR.</p>";
        return;
    }
    out << "Best (<span class=\"r " << labelClass(best.label) << "\">" << labelText(best.label)
        << "</span>): ";
    for (std::size_t i = 0; i < best.runs.size(); ++i) {
        const DayRun& run = best.runs[i];
        if (i > 0) out << ", ";
        out << dayLink(placeIndex, run.first);
        // A run of one day has equal ends and gets a single link; a longer one links its first and
        // last day.
        if (run.last != run.first) out << "&#8211;" << dayLink(placeIndex, run.last);
    }
    out << "</p>";
}

void writeMonth(std::ostream& out, const PlaceRecord& place, Method method, Days days,
                std::size_t placeIndex, std::size_t first, std::size_t last,
                const events::LocalDate& today, HourClock hours) {
    // Reads the first day unchecked, so the range must not be empty; monthsOf yields only ranges
    // with at least one day.
    const events::LocalDate& date = days[first].day.date;
    out << "<section class=\"mo\" id=\"" << monthId(placeIndex, date) << "\"><h3>"
        << monthNames[std::size_t(events::monthOf(date) - 1)] << " " << events::yearOf(date)
        << " &#183; " << htmlText(place.name) << "</h3>";
    writeBestDays(out, days.subspan(first, last - first), placeIndex);
    // The weekday header is hidden from screen readers, and the narrow layout drops it. Each cell
    // carries its own weekday text for those cases.
    out << "<div class=\"hd\" aria-hidden=\"true\"><div>Mon</div><div>Tue</div><div>Wed</div>"
           "<div>Thu</div><div>Fri</div><div>Sat</div><div>Sun</div></div>\n<div class=\"wk\">";
    for (std::size_t i = first; i < last; ++i) {
        const DayRecord& record = days[i];
        // A Monday closes one week's row and opens the next, except on the first day, whose row is
        // already open. The later cells have no column of their own, so the days have to be
        // consecutive for the weekdays to line up.
        if (i > first && events::weekdayIndex(record.day.date) == 0)
            out << "</div>\n<div class=\"wk\">";
        writeDayCell(out, place, placeIndex, record, record.day.date == today, i == first, hours);
    }
    out << "</div>\n";
    writeLegend(out, method);
    // The charts follow in a second pass, outside the month's section. The print style starts them
    // on a new page, which needs this block to stay apart from the grid.
    out << "</section>\n<div class=\"days\">\n";
    for (std::size_t i = first; i < last; ++i)
        writeDayChart(out, place, placeIndex, days[i], hours);
    out << "</div>\n";
}

// ---- the page ---------------------------------------------------------------

std::string spanText(Days days) {
    // Has to come first, because front and back of an empty span are undefined.
    if (days.empty()) return "no days";
    const events::LocalDate& from = days.front().day.date;
    const events::LocalDate& to = days.back().day.date;
    const std::size_t count = days.size();
    return dateText(from) + " to " + dateText(to) + " (" + std::to_string(count) +
           (count == 1 ? " day)" : " days)");
}

std::string placeFacts(const PlaceRecord& place, Days days) {
    return "<p>" + coordinatesText(place.latitudeDeg, place.longitudeDeg) + " &#183; " +
           htmlText(place.zoneName) + " &#183; " + spanText(days) + "</p>\n";
}

struct MonthSpan {
    std::size_t first;  // the month's days are days[first .. last)
    std::size_t last;
};

// Cuts the days into half-open index ranges. For 28 April to 3 May the result is 0 to 3 and 3 to
// 6. The days have to be in date order, or a month would appear twice with the same id.
std::vector<MonthSpan> monthsOf(Days days) {
    std::vector<MonthSpan> months;
    for (std::size_t first = 0; first < days.size();) {
        const events::LocalDate& date = days[first].day.date;
        std::size_t last = first;
        // The first day matches itself, so last moves on at least once and the outer loop cannot
        // stall.
        while (last < days.size() && events::yearOf(days[last].day.date) == events::yearOf(date) &&
               events::monthOf(days[last].day.date) == events::monthOf(date)) {
            ++last;
        }
        months.push_back({first, last});
        first = last;
    }
    return months;
}

// With more than one month, a line of links to them leads the place.
void writeMonthIndex(std::ostream& out, Days days, std::size_t placeIndex,
                     const std::vector<MonthSpan>& months) {
    if (months.size() < 2) return;
    out << "<nav class=\"ix\">";
    for (const MonthSpan& month : months) {
        const events::LocalDate& date = days[month.first].day.date;
        out << "<a href=\"#" << monthId(placeIndex, date) << "\">"
            << std::string_view(monthNames[std::size_t(events::monthOf(date) - 1)]).substr(0, 3)
            << " " << events::yearOf(date) << "</a> ";
    }
    out << "</nav>\n";
}

std::string methodText(const DocumentInfo& info) {
    std::string text = "Method: " + std::string(methodName(info.method));
    text += info.method == Method::accurate
                ? " (the moon's and the sun's events computed for each place, on its own clock)"
                : " (the classic prime times, on the classic clock)";
    // The lengths come from the document's own settings, so the text agrees with periods of any
    // length.
    text += ". Major periods of " + std::to_string(info.majorMinutes) +
            " minutes centred on the moon overhead and underfoot";
    // The classic prime times are the moon overhead and underfoot only.
    if (info.method == Method::classic) return text + ".";
    return text + ", minor periods of " + std::to_string(info.minorMinutes) +
           " minutes on moonrise and moonset.";
}

// The rating as an angler reads it; the rule itself waits in a <details>.
std::string ratingSentence(const DocumentInfo& info) {
    std::string text = "Each day is rated ";
    for (RatingLabel label : labelsHighFirst) {
        text += std::string(labelText(label)) + " (" + std::string(labelWords(label)) + ")";
        // The joiner follows each label, so the sentence depends on the order of labelsHighFirst:
        // "good" next to last and "fair" last. A different order would put the "or" in the wrong
        // place.
        text += label == RatingLabel::good ? " or " : label == RatingLabel::fair ? "" : ", ";
    }
    return text + (info.method == Method::classic
                       ? " by the moon overhead and underfoot at the classic prime times."
                       : ": best when the moon is overhead or underfoot near new or full moon, "
                         "better still when that falls near sunrise or sunset.");
}

// "May 2027", "May–August 2027", "December 2027–January 2028" for whole
// months; "11–15 March 2027", "28 April–3 May 2027" otherwise.
std::string spanTitle(const events::LocalDate& from, const events::LocalDate& to) {
    // An invalid or reversed range gives an empty text, and pageTitle then leaves that part out
    // together with its dot.
    if (!from.ok() || !to.ok() || to < from) return "";
    const auto month = [](const events::LocalDate& date) {
        return std::string(monthNames[std::size_t(events::monthOf(date) - 1)]);
    };
    const std::string toYear = " " + std::to_string(events::yearOf(to));
    // The first year is named only if it differs from the second, as in "December 2027" before
    // "January 2028".
    const std::string fromYear = events::yearOf(from) == events::yearOf(to)
                                     ? ""
                                     : " " + std::to_string(events::yearOf(from));
    const bool sameMonth =
        events::yearOf(from) == events::yearOf(to) && events::monthOf(from) == events::monthOf(to);
    // The range covers whole months if it begins on a first and the day after its end is a first
    // too: 31 May plus one day is 1 June. This finds the end of February in leap years without a
    // table of lengths.
    if (events::dayOf(from) == 1 && events::dayOf(events::addDays(to, 1)) == 1) {
        return sameMonth ? month(to) + toYear
                         : month(from) + fromYear + "&#8211;" + month(to) + toYear;
    }
    if (from == to) return std::to_string(events::dayOf(to)) + " " + month(to) + toYear;
    // The first date names its month only if the two differ, so 11 to 15 March 2027 says March
    // once, while 28 April to 3 May 2027 names both months and one year.
    return std::to_string(events::dayOf(from)) + (sameMonth ? "" : " " + month(from) + fromYear) +
           "&#8211;" + std::to_string(events::dayOf(to)) + " " + month(to) + toYear;
}

// "Fishing times · Key West, FL, US · May 2027"; with several places the
// first and how many more.
std::string pageTitle(const DocumentInfo& info) {
    // Used in the title element as well as the heading, so it may hold character references but no
    // tags.
    std::string title = "Fishing times";
    if (!info.placeNames.empty()) {
        title += " &#183; " + htmlText(info.placeNames.front());
        // The test above matters for this subtraction: the size is unsigned, and 0 - 1 would wrap
        // to a huge number. Three names give "and 2 more places".
        const std::size_t more = info.placeNames.size() - 1;
        if (more > 0) {
            title += " and " + std::to_string(more) + (more == 1 ? " more place" : " more places");
        }
    }
    const std::string span = spanTitle(info.from, info.to);
    if (!span.empty()) title += " &#183; " + span;
    return title;
}

// With several places, a line of links to them heads the page.
void writePlaceIndex(std::ostream& out, const DocumentInfo& info) {
    if (info.placeNames.size() < 2) return;
    out << "<nav class=\"ix\">Places:";
    // The link is made from the position in placeNames, and htmlPlaceEnd makes its id from
    // w.index. The names therefore have to be in the same order as the places that are written.
    for (std::size_t i = 0; i < info.placeNames.size(); ++i) {
        out << " <a href=\"#" << placeId(i) << "\">" << htmlText(info.placeNames[i]) << "</a>";
    }
    out << "</nav>\n";
}

}  // namespace

void beginHtml(std::ostream& out, const DocumentInfo& info) {
    // The charset comes before any text, since HTML wants it within the first 1024 bytes and place
    // names can hold letters outside ASCII.
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
           "<title>"
        << pageTitle(info) << "</title>\n<style>" << pageStyle << tidePageStyle(info)
        << "</style></head>\n<body>\n";
    // The shared shapes are written once, ahead of the places, and the day charts only refer to
    // them. This keeps each chart short.
    writeSharedPictures(out);
    out << "<header><h1>" << pageTitle(info) << "</h1>";
    writePlaceIndex(out, info);
    out << "<p>" << methodText(info) << "</p><p>" << ratingSentence(info)
        << "</p><details class=\"rule\"><summary>How the rating is worked out</summary><p>"
        << htmlText(ratingRuleOf(info.method)) << "</p></details>" << tidePageNote(info)
        << "</header>\n";
}

// The page of a place needs all its days (the month index and the span come
// first), so the days are held, and the place is written at its end.
struct HtmlDays {
    // Borrows the records and copies none. They must lie next to each other in memory and stay
    // unmoved from the first htmlDay until htmlPlaceEnd has returned.
    const DayRecord* first = nullptr;
    std::size_t count = 0;
};

// Starts each place with a fresh count, so no days of an earlier place can remain. It has to run
// before htmlDay, whose cast throws if held contains another type.
void htmlPlaceBegin(PlaceWriting& w) { w.held = HtmlDays{}; }

void htmlDay(PlaceWriting& w, const DayRecord& record) {
    // The cast to a reference reaches the object stored in held; a cast by value would count in a
    // copy and lose it.
    HtmlDays& held = std::any_cast<HtmlDays&>(w.held);
    // The days come in order from the place's own list: the first and how many.
    if (held.count == 0) held.first = &record;
    ++held.count;
}

void htmlPlaceEnd(PlaceWriting& w) {
    const HtmlDays& held = std::any_cast<const HtmlDays&>(w.held);
    // With no days this is an empty span over a null pointer, which is valid: the facts say "no
    // days" and monthsOf returns nothing to write.
    const Days days(held.first, held.count);
    const PlaceRecord& place = w.place;
    std::ostream& out = w.out;
    out << "<article class=\"pl\" id=\"" << placeId(w.index) << "\"><h2>" << htmlText(place.name)
        << "</h2>" << placeFacts(place, days);
    const std::vector<MonthSpan> months = monthsOf(days);
    writeMonthIndex(out, days, w.index, months);
    // Today is the date of the document's time stamp on this place's own clock, so two places far
    // apart can mark different dates in the same page. If the date lies outside the range, no cell
    // is marked.
    const events::LocalDate today = localClockAt(*place.zone, w.info.stamp).date;
    for (const MonthSpan& month : months) {
        writeMonth(out, place, w.info.method, days, w.index, month.first, month.last, today,
                   w.info.clock);
    }
    out << "</article>\n";
}

void endHtml(std::ostream& out, const DocumentInfo& info) {
    out << "<footer><p>Places, coordinates and time zones from GeoNames (geonames.org), "
           "under the Creative Commons Attribution 4.0 licence. Made by quorvale "
        << htmlText(info.programVersion);
    // An empty tzdata version drops the phrase with it, so the sentence still ends cleanly.
    if (!info.tzdataVersion.empty()) out << " with tzdata " << htmlText(info.tzdataVersion);
    out << ".</p></footer>\n</body></html>\n";
}

void writeHtmlPage(std::ostream& out, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places) {
    // A copy, because info is constant and the fields missing from it are filled in below. This
    // has to happen before writeDocument, since the title and the place index come ahead of the
    // places.
    DocumentInfo page = info;
    if (page.placeNames.empty()) {
        for (const PlaceRecord& place : places) page.placeNames.push_back(place.name);
    }
    // A month of 0 is taken as a range that was not given. It is then read from the first place
    // alone, so the title follows that place even if others cover different days.
    if (events::monthOf(page.from) == 0 && !places.empty() && !places.front().days.empty()) {
        page.from = places.front().days.front().day.date;
        page.to = places.front().days.back().day.date;
    }
    // The same five functions, in the same order, as in the table of formats, so both ways of
    // writing a page share one path.
    writeDocument(out, Writer{beginHtml, htmlPlaceBegin, htmlDay, htmlPlaceEnd, endHtml}, page,
                  places);
}

}  // namespace quorvale::exporting
