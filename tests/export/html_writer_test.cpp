/*
 * Checks the HTML page by building day records, writing them to a string and searching that string
 * for exact markup. The records come from the engine through the sample places; where a test needs
 * known moons, labels or prime times it overwrites those fields before the page is written. Small
 * helpers cut one day's section out of the page, read an attribute from it and turn the curve's
 * path back into points, which are compared with the record's samples in chart units. The tests
 * share no mutable state, so they may run in any order. Many expected strings are literal, so a
 * change to the page's wording, class names or ids has to be made here too.
 */
#include "export/html_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats.h"
#include "export/html_sample_places.h"
#include "export/local_time_text.h"
#include "export/rating.h"
#include "export/writer_text.h"

namespace quorvale::exporting {
namespace {

// Gives the writer no place names and no span, so whatever the page says of them has to come from
// the records. The stamp is the instant from which the page works out today; tests that don't care
// leave it at 0.
std::string pageOf(const std::vector<PlaceRecord>& places, events::UtSeconds now = 0,
                   Method method = Method::accurate) {
    DocumentInfo info;
    info.method = method;
    info.programVersion = "2.0.0";
    info.tzdataVersion = "2025b";
    info.stamp = now;
    std::ostringstream out;
    writeHtmlPage(out, info, places);
    return out.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The markup of one day's chart section.
std::string daySection(const std::string& page, const std::string& date, int place = 0) {
    // The place number counts from 0 in the order the places were given. The text stops before the
    // id's closing quote, which is enough because the date has a fixed length.
    const std::string open = "<section class=\"d\" id=\"d" + std::to_string(place) + "-" + date;
    const std::size_t from = page.find(open);
    if (from == std::string::npos) return "";
    // The section is cut just before its closing tag. This holds as long as no other section is
    // nested inside a day's.
    return page.substr(from, page.find("</section>", from) - from);
}

// Reads the first attribute of that name after the element text, which may be any piece of markup,
// such as a class, and not just a tag. The attribute therefore has to be written after that text.
// A missing element gives an empty string, but the attribute itself must be present. A short name
// also matches the end of a longer one, as d does in id, so none such may stand between.
std::string attribute(const std::string& markup, const std::string& element,
                      const std::string& name) {
    const std::size_t at = markup.find(element);
    if (at == std::string::npos) return "";
    const std::size_t from = markup.find(name + "=\"", at) + name.size() + 2;
    return markup.substr(from, markup.find('"', from) - from);
}

// A position in the chart's units, with y growing downwards as in SVG.
struct Point {
    double x;
    double y;
};

// The curve's path read back: runs of points, each run from an M.
std::vector<std::vector<Point>> curveRuns(const std::string& d) {
    // Understands absolute M and relative l, with numbers parted by spaces or by a minus sign.
    // "M26 104l12-50 12 0" gives one run: (26,104), (38,54), (50,54). The path must begin with M
    // and hold no other commands, as the loop moves on only past what it knows. An empty path
    // gives no runs, which is why callers assert the number of runs before they index.
    std::vector<std::vector<Point>> runs;
    const char* p = d.c_str();
    char command = 0;
    while (*p) {
        if (*p == 'M' || *p == 'l') {
            // The command stays in force for the pairs of numbers that follow it, since SVG lets a
            // letter be left out when it repeats.
            command = *p++;
            if (command == 'M') runs.emplace_back();
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        p = end;
        if (*p == ' ') ++p;
        const double y = std::strtod(p, &end);
        p = end;
        // A pair after M is absolute. A pair after l is a step from the point before, so the sum
        // builds on points already made absolute, and rounding in the written steps adds up here
        // just as it does in a browser.
        if (command == 'M' || runs.back().empty()) {
            runs.back().push_back({x, y});
        } else {
            runs.back().push_back({runs.back().back().x + x, runs.back().back().y + y});
        }
    }
    return runs;
}

// The chart's plot: 26 units from the left, 4 from the top, 288 across
// for the 24 hours, 100 up for the full score.
constexpr double left = 26;
constexpr double top = 4;

// The score is turned upside down because y grows downwards: 1 lies at 4, 0.5 at 54 and 0 at 104.
double yOfScore(double score) { return top + 100 * (1 - score); }

// Projects p onto the line through a and b and clamps the foot to the segment. For a (0,0) and b
// (10,0), the point (5,3) has t 0.5 and distance 3, while (12,0) has t clamped to 1 and distance
// 2.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Two equal points would divide by zero; t is then 0 and the result is the distance to a.
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(HtmlWriter, AYearStaysSmallWithOneFrameAndATitledChartADay) {
    const PlaceRecord tromso = testing::tromsoYear();
    // Stops the test here if the engine gave another number of days, as the counts below all rest
    // on 365.
    ASSERT_EQ(tromso.days.size(), 365u);
    const std::string page = pageOf({tromso});
    EXPECT_LT(page.size(), 1000000u);
    EXPECT_EQ(countOf(page, "<symbol"), 1u);
    // The grid lines are drawn once as a symbol and each chart refers to it, which helps to keep a
    // year's page under the size limit above.
    EXPECT_EQ(countOf(page, "<use href=\"#f\"/>"), 365u);
    EXPECT_EQ(countOf(page, "<section class=\"d\""), 365u);
    EXPECT_EQ(countOf(page, "<a class=\"c "), 365u);
    EXPECT_EQ(countOf(page, "<section class=\"mo\""), 12u);
    // The months are linked from the head of the place, each to its grid.
    for (const char* month : {"2027-01", "2027-06", "2027-12"}) {
        EXPECT_EQ(countOf(page, "href=\"#m0-" + std::string(month) + "\""), 1u) << month;
        EXPECT_EQ(countOf(page, "id=\"m0-" + std::string(month) + "\""), 1u) << month;
    }
    // Every picture names itself first.
    std::size_t svgs = 0;
    for (std::size_t at = page.find("<svg"); at != std::string::npos;
         at = page.find("<svg", at + 1)) {
        // The title must follow the svg's opening tag at once, with no space or line break
        // between, as the seven characters after the bracket are compared.
        const std::size_t open = page.find('>', at);
        EXPECT_EQ(page.compare(open + 1, 7, "<title>"), 0) << page.substr(at, 80);
        ++svgs;
    }
    EXPECT_EQ(svgs, 2 * 365u + 1);  // a chart and a moon a day, and the shared frame
    // Nothing is fetched: no address but the page's own anchors and the credit's text.
    EXPECT_EQ(countOf(page, "src="), 0u);
    // This also rules out a namespace declaration on the svg elements, which inline SVG in HTML
    // doesn't need.
    EXPECT_EQ(countOf(page, "http"), 0u);
    EXPECT_EQ(countOf(page, "<script"), 0u);
}

TEST(HtmlWriter, TheCurveHasFewPointsAndStaysOnTheSamples) {
    const PlaceRecord chicago = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    const std::string page = pageOf({chicago});
    std::size_t points = 0;
    std::size_t samples = 0;
    for (const DayRecord& record : chicago.days) {
        const std::string section = daySection(page, dateText(record.day.date));
        const auto runs = curveRuns(attribute(section, "class=\"k\"", "d"));
        // No clock change falls in May, so the curve is unbroken. The assertion also guards the
        // call of front below.
        ASSERT_EQ(runs.size(), 1u);
        const std::vector<Point>& run = runs.front();
        points += run.size();
        samples += record.curve.size();
        EXPECT_DOUBLE_EQ(run.front().x, left);
        // The path runs on to 24:00, one unit past the last sample, which stands for 23:55.
        EXPECT_DOUBLE_EQ(run.back().x, left + 288);
        // The path passes within 0.4 units (under a pixel) of every sample.
        for (std::size_t i = 0; i < record.curve.size(); ++i) {
            // Samples are five minutes apart and 288 units cover 24 hours, so a sample's index is
            // its distance from the left edge: sample 144 is noon, at x 170.
            const Point sample{left + double(i), yOfScore(record.curve[i])};
            double nearest = 1e9;
            // Adding 1 to k, and not taking 1 from the size, avoids unsigned wraparound for an
            // empty run. A run of one point has no segments, leaves nearest at 1e9 and so fails
            // the check.
            for (std::size_t k = 0; k + 1 < run.size(); ++k) {
                nearest = std::min(nearest, distanceToSegment(sample, run[k], run[k + 1]));
            }
            EXPECT_LT(nearest, 0.4) << dateText(record.day.date) << " sample " << i;
        }
    }
    // Over the month, fewer than one point for each four samples: 31 days of 288 samples are 8928,
    // so the paths may hold at most 2231 points, about 72 a day.
    EXPECT_LT(points * 4, samples);
}

// The two changes of Chicago's clock in 2027: the axis stays 0 to 24 hours
// of the clock, the skipped or repeated hour is hatched, and the curve
// breaks there.
struct ClockChangeCase {
    events::LocalDate date;
    double hatchX;      // the hour from 02:00 to 03:00 skipped, from 01:00 to 02:00 twice
    double secondRunX;  // where the new clock's curve starts
    // Both texts are compared as markup, so the line break between the two offsets is part of the
    // expected string.
    const char* zoneLine;
    const char* meaning;
};

TEST(HtmlWriter, ADayOf23Or25HoursKeepsTheClockAxisAndMarksTheChange) {
    // An hour is 12 units wide. In March the hatch starts at 02:00, 24 units in, and the new
    // clock's curve at 03:00, 36 units in. In November the clock returns to 01:00, so the hatch
    // and the second run both start 12 units in.
    const ClockChangeCase cases[] = {
        {events::dateOf(2027, 3, 14), left + 24, left + 36,
         "America/Chicago, CST, UTC-6<br>from 03:00 CDT, UTC-5",
         "Clocks go forward from 02:00 to 03:00: 60 minutes skipped"},
        {events::dateOf(2027, 11, 7), left + 12, left + 12,
         "America/Chicago, CDT, UTC-5<br>from 01:00 CST, UTC-6",
         "Clocks go back from 02:00 to 01:00: 60 minutes come twice"},
    };
    for (const ClockChangeCase& c : cases) {
        SCOPED_TRACE(dateText(c.date));
        // The whole month is built, so that the day after the change is on the page for the last
        // checks of the loop.
        const PlaceRecord chicago = testing::chicagoMonth(
            events::dateOf(events::yearOf(c.date), events::monthOf(c.date), 1));
        const std::string page = pageOf({chicago});
        const std::string section = daySection(page, dateText(c.date));
        EXPECT_EQ(std::stod(attribute(section, "class=\"j\"", "x")), c.hatchX);
        // One hour of twelve five-minute steps, for the skipped hour and the repeated one alike.
        EXPECT_EQ(attribute(section, "class=\"j\"", "width"), "12");
        EXPECT_NE(section.find(c.meaning), std::string::npos);
        EXPECT_NE(section.find("<p class=\"z\">" + std::string(c.zoneLine) + "</p>"),
                  std::string::npos);
        const auto runs = curveRuns(attribute(section, "class=\"k\"", "d"));
        // A single run would draw a line across the skipped hour in March, or back over the
        // repeated one in November.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_DOUBLE_EQ(runs[0].front().x, left);
        EXPECT_DOUBLE_EQ(runs[1].back().x, left + 288);
        EXPECT_DOUBLE_EQ(runs[0].back().x, left + 24);  // the old clock's 02:00
        // In November this lies 12 units to the left of the first run's end, so the two runs
        // overlap across the repeated hour. In March it lies 12 units to the right and leaves a
        // gap.
        EXPECT_DOUBLE_EQ(runs[1].front().x, c.secondRunX);
        // The next day is an ordinary one again.
        const std::string next = daySection(page, dateText(events::addDays(c.date, 1)));
        EXPECT_EQ(next.find("class=\"j\""), std::string::npos);
        EXPECT_EQ(curveRuns(attribute(next, "class=\"k\"", "d")).size(), 1u);
    }
}

TEST(HtmlWriter, ADayWhoseMidnightIsSkippedStartsLateOnTheAxis) {
    // Santiago's clock goes from -04 to -03 as 5 September 2027 begins.
    const auto santiago = std::make_shared<testing::SwitchingZone>(
        "America/Santiago", events::ZoneOffset{-4 * 3600, "-04"},
        events::ZoneOffset{-3 * 3600, "-03"}, testing::utOfDate(events::dateOf(2027, 9, 5), 4));
    const PlaceRecord place =
        testing::enginePlace("Santiago, CL", -33.45694, -70.64827, santiago,
                             events::dateOf(2027, 9, 4), events::dateOf(2027, 9, 6));
    ASSERT_EQ(place.days.size(), 3u);
    // 23 hours of twelve samples each.
    EXPECT_EQ(place.days[1].curve.size(), 276u);
    const std::string page = pageOf({place});
    const std::string section = daySection(page, "2027-09-05");
    // The hatch covers 00:00 to 01:00 at the very left of the plot, the hour this day's clock
    // never shows.
    EXPECT_EQ(attribute(section, "class=\"j\"", "x"), "26");
    EXPECT_EQ(attribute(section, "class=\"j\"", "width"), "12");
    EXPECT_NE(section.find("the day starts at 01:00"), std::string::npos);
    const auto runs = curveRuns(attribute(section, "class=\"k\"", "d"));
    // The skipped hour comes before the day's first sample, so there is nothing to break and one
    // run starts at 01:00.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].front().x, left + 12);
    EXPECT_DOUBLE_EQ(runs[0].back().x, left + 288);
    // The day before ends at midnight as usual.
    const auto before = curveRuns(attribute(daySection(page, "2027-09-04"), "class=\"k\"", "d"));
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NEAR(before[0].back().x, left + 288, 0.01);
}

TEST(HtmlWriter, PolarDayAndNightAreShadedWhole) {
    const std::string page = pageOf({testing::tromsoYear()});
    const std::string midsummer = daySection(page, "2027-06-21");
    EXPECT_EQ(midsummer.find("class=\"n\""), std::string::npos);
    EXPECT_NE(midsummer.find("Sun up all day"), std::string::npos);
    const std::string midwinter = daySection(page, "2027-12-21");
    // One rectangle over the whole plot: from the top left corner 288 across, 100 down, 288 back,
    // and closed.
    EXPECT_EQ(attribute(midwinter, "class=\"n\"", "d"), "M26 4h288v100h-288z");
    EXPECT_NE(midwinter.find("Sun down all day"), std::string::npos);
    // An ordinary day has its night from midnight to sunrise and from
    // sunset to midnight, to the tenth of a five-minute step.
    const std::string equinox = daySection(page, "2027-03-20");
    const std::string night = attribute(equinox, "class=\"n\"", "d");
    // Finds the label directly before a time element, takes HH:MM from its datetime after the
    // eleven characters of date and T, and turns it into five-minute steps from midnight: 06:10 is
    // 370 minutes, or 74 steps. A step is one chart unit, so the result can be compared with the
    // path.
    const auto clockStep = [&](const char* label) {
        const std::size_t at = equinox.find(std::string(label) + " <time");
        const std::string time = attribute(equinox.substr(at), "<time", "datetime").substr(11, 5);
        return (std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3))) / 5.0;
    };
    const double sunrise = clockStep("Sunrise");
    // The search heeds case: the page writes Sunrise with a capital and sunset without.
    const double sunset = clockStep("sunset");
    double morningWidth = 0;
    double eveningStart = 0;
    // Reads the first rectangle's width and the second one's start. The return width is matched
    // but not stored, so a full match counts two values, not three.
    ASSERT_EQ(std::sscanf(night.c_str(), "M26 4h%lfv100h%*fzM%lf", &morningWidth, &eveningStart), 2)
        << night;
    // The times are read in whole minutes, and one minute is 0.2 units, so a tighter bound could
    // fail on rounding alone.
    EXPECT_NEAR(morningWidth, sunrise, 0.2);
    EXPECT_NEAR(eveningStart - left, sunset, 0.2);
}

TEST(HtmlWriter, TodayIsMarkedOnlyInsideTheDays) {
    const PlaceRecord chicago = testing::chicagoMonth(events::dateOf(2027, 3, 1));
    // 2027-03-11 02:30 UT is still the 10th on Chicago's clock.
    const std::string inside =
        pageOf({chicago}, testing::utOfDate(events::dateOf(2027, 3, 11), 2.5));
    // The leading space and closing quote match td as the last of several classes, so it has to
    // stay last in the cell's list.
    EXPECT_EQ(countOf(inside, " td\""), 1u);
    EXPECT_NE(inside.find(" td\" href=\"#d0-2027-03-10\""), std::string::npos);
    EXPECT_EQ(countOf(inside, "<em>today</em>"), 1u);
    // 1 April is the first day after the records end, which tests the edge of the span and not
    // some far-off date.
    const std::string outside =
        pageOf({chicago}, testing::utOfDate(events::dateOf(2027, 4, 1), 12));
    EXPECT_EQ(countOf(outside, " td\""), 0u);
    EXPECT_EQ(countOf(outside, "<em>today</em>"), 0u);
}

TEST(HtmlWriter, TheHeadNamesThePlaceSpanMethodAndRuleAndTheFootCreditsGeoNames) {
    PlaceRecord place = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    // Holds the characters that mean something in HTML. The checks below want them escaped in the
    // heading and the title, and the raw forms nowhere on the page.
    place.name = "Bait & Tackle <Point> \"North\"";
    const std::string page = pageOf({place});
    EXPECT_EQ(page.find("<Point>"), std::string::npos);
    EXPECT_EQ(page.find("Bait & Tackle"), std::string::npos);
    EXPECT_NE(page.find("<h2>Bait &amp; Tackle &lt;Point&gt; &quot;North&quot;</h2>"),
              std::string::npos);
    EXPECT_NE(page.find("<p>41.8500&#176; N, 87.6500&#176; W &#183; America/Chicago &#183; "
                        "2027-05-01 to 2027-05-31 (31 days)</p>"),
              std::string::npos);
    // The name and the month come from the records here, since pageOf leaves those fields of the
    // document's info unset.
    EXPECT_NE(
        page.find("<title>Fishing times &#183; Bait &amp; Tackle &lt;Point&gt; &quot;North&quot; "
                  "&#183; May 2027</title>"),
        std::string::npos);
    EXPECT_NE(page.find("Method: accurate"), std::string::npos);
    EXPECT_NE(page.find("Major periods of 120 minutes"), std::string::npos);
    // The rating in a sentence; its whole rule folded away below it.
    EXPECT_NE(page.find("<p>Each day is rated EX (excellent), VG (very good), GD (good) or FR "
                        "(fair): best when"),
              std::string::npos);
    // The rule has to lie between the opening and closing tags. If the opening tag were missing,
    // find would give npos, the greatest value, and the first comparison would fail.
    const std::size_t details = page.find("<details");
    const std::size_t rule = page.find(std::string(ratingRule).substr(0, 40));
    EXPECT_EQ(countOf(page, std::string(ratingRule).substr(0, 40)), 1u);
    EXPECT_LT(details, rule);
    EXPECT_LT(rule, page.find("</details>"));
    EXPECT_NE(page.find("GeoNames"), std::string::npos);
    EXPECT_NE(page.find("tzdata 2025b"), std::string::npos);
    // The legend's edges are the rating's own.
    EXPECT_NE(page.find("EX</span> excellent, from " +
                        fixedText(labelThreshold(RatingLabel::excellent), 2)),
              std::string::npos);
}

TEST(HtmlWriter, MonthsStartOnTheirWeekdayAndWrapIntoWeeks) {
    struct Case {
        events::LocalDate first;
        const char* column;  // of the first day: Monday is the grid's first column, s0
        // The first day's column plus the month's length, rounded up to whole weeks: May 2027 has
        // 5 + 31 = 36 cells, so 6 rows, while March has 0 + 31, so 5.
        std::size_t weeks;
    };
    const Case cases[] = {
        {events::dateOf(2027, 3, 1), "", 5},    // a Monday
        {events::dateOf(2027, 5, 1), "s5", 6},  // a Saturday
        {events::dateOf(2027, 2, 1), "", 4},    // 28 days from a Monday
        {events::dateOf(2027, 8, 1), "s6", 6},  // a Sunday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dateText(c.first));
        const std::string page = pageOf({testing::chicagoMonth(c.first)});
        EXPECT_EQ(countOf(page, "<div class=\"wk\">"), c.weeks);
        // The first cell moves to its weekday's column; no other cell moves.
        std::vector<std::string> columns;
        // Matches the grid's cells, whose first attribute is their class. The links in the list of
        // best days start with href and are passed over.
        const std::string open = "<a class=\"";
        for (std::size_t at = page.find(open); at != std::string::npos;
             at = page.find(open, at + 1)) {
            std::istringstream classes(
                page.substr(at + open.size(), page.find('"', at + open.size()) - at - open.size()));
            std::string column;
            for (std::string name; classes >> name;) {
                // The column is told by its first letter, so no other class of a cell may begin
                // with s.
                if (name[0] == 's') column = name;
            }
            columns.push_back(column);
        }
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(columns.front(), c.column);
        // When the month starts on a Monday no cell carries a column class, so all of them count
        // as empty; otherwise all but one do, such as 30 of 31 in May.
        EXPECT_EQ(std::count(columns.begin(), columns.end(), ""),
                  columns.size() - (c.column[0] ? 1 : 0));
    }
}

// The lit part of the disc: on the right while the moon waxes in the north,
// on the left in the south; the terminator bulges away from the lit limb
// past the quarter.
TEST(HtmlWriter, TheMoonDiscIsLitOnTheSideTheSkyShows) {
    struct Case {
        double latitudeDeg;
        double lit;
        double ageDays;
        const char* path;
    };
    // The first arc runs down the lit limb: sweep 1 takes it along the right, 0 along the left.
    // The second returns along the terminator, and its half width is the distance of 1 - 2 * lit
    // from zero: 0.50 for 0.25 and for 0.75 alike, so the sweep alone tells crescent from gibbous.
    // The last age lies just short of half a lunation, so the moon still counts as waxing.
    const Case cases[] = {
        {41.85, 0.25, 5, "M0-1A1 1 0 0 1 0 1A0.50 1 0 0 0 0-1"},   // waxing crescent
        {41.85, 0.75, 10, "M0-1A1 1 0 0 1 0 1A0.50 1 0 0 1 0-1"},  // waxing gibbous
        {41.85, 0.25, 25, "M0-1A1 1 0 0 0 0 1A0.50 1 0 0 1 0-1"},  // waning crescent
        {-33.87, 0.25, 5, "M0-1A1 1 0 0 0 0 1A0.50 1 0 0 1 0-1"},  // waxing, seen from the south
        {41.85, 1.0, 14.8 - 0.1, "M0-1A1 1 0 0 1 0 1A1.00 1 0 0 1 0-1"},  // full
    };
    for (const Case& c : cases) {
        PlaceRecord place = testing::chicagoMonth(events::dateOf(2027, 3, 1));
        place.latitudeDeg = c.latitudeDeg;
        place.days.resize(1);
        // The moon is set by hand, so that the expected path doesn't depend on what the engine
        // finds for the day.
        place.days[0].day.moonAtNoon = {c.lit, 0, c.ageDays, "Moon"};
        const std::string page = pageOf({place});
        EXPECT_NE(page.find("<path d=\"" + std::string(c.path) + "\"/>"), std::string::npos)
            << c.latitudeDeg << " " << c.lit << " " << c.ageDays;
    }
}

TEST(HtmlWriter, ClassicDaysShowThePrimeTimesAsPrinted) {
    PlaceRecord place = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    place.days.resize(3);
    // Turns the engine's days into classic ones: prime times filled in, periods and curve emptied.
    // The hour is padded to two places, which is why the text expected below has two spaces before
    // 5:07.
    for (DayRecord& record : place.days) {
        record.classic = ClassicTimes{" 5:07", "17:31", "Central Daylight Savings Time"};
        record.periods.clear();
        record.curve.clear();
    }
    const std::string page = pageOf({place}, 0, Method::classic);
    EXPECT_EQ(countOf(page, "<a class=\"c "), 3u);
    // The classic method has no minor periods: the head and the legend name
    // none (the rating's own rule, folded away, is the rating module's text).
    const std::size_t details = page.find("<details");
    // Leaves out the folded rule, which may speak of minor periods. Searching for "inor" catches
    // the word with either a capital or a small m.
    const std::string shown = page.substr(0, details) + page.substr(page.find("</details>"));
    EXPECT_EQ(shown.find("inor"), std::string::npos);
    EXPECT_EQ(shown.find("Min"), std::string::npos);
    EXPECT_NE(page.find("<li>OH, UF: the prime times, moon overhead and underfoot</li>"),
              std::string::npos);
    // The same records under the accurate method do get this legend line, so the legend follows
    // the document's method and not what the days hold.
    EXPECT_NE(pageOf({place}).find("<li>Maj, Min: peaks of the major and minor periods</li>"),
              std::string::npos);
    EXPECT_EQ(countOf(page, "<span>OH  5:07</span><span>UF 17:31</span>"), 3u);
    EXPECT_EQ(countOf(page, "Central Daylight Savings Time"), 3u);
    EXPECT_EQ(countOf(page, "<use href"), 0u);  // no curve to draw
    EXPECT_NE(page.find("Method: classic"), std::string::npos);
}

TEST(HtmlWriter, SeveralPlacesKeepTheirOrderAndTheirOwnAnchors) {
    // The two records differ in name alone. With the same dates in both, the place number is what
    // keeps their ids apart.
    PlaceRecord first = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    PlaceRecord second = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    second.name = "Springfield, IL, US";
    const std::string page = pageOf({first, second});
    EXPECT_LT(page.find("<h2>Chicago, IL, US"), page.find("<h2>Springfield, IL, US"));
    EXPECT_EQ(countOf(page, "id=\"d0-2027-05-01\""), 1u);
    EXPECT_EQ(countOf(page, "id=\"d1-2027-05-01\""), 1u);
    EXPECT_EQ(countOf(page, "href=\"#d1-2027-05-01\""), 1u);
    // An index at the top links each place's section.
    EXPECT_NE(page.find("<nav class=\"ix\">Places: <a href=\"#p0\">Chicago, IL, US</a> "
                        "<a href=\"#p1\">Springfield, IL, US</a></nav>"),
              std::string::npos);
    EXPECT_LT(page.find("Places:"), page.find("<article"));
    EXPECT_EQ(countOf(page, "<article class=\"pl\" id=\"p1\">"), 1u);
    // A page of one place has nothing to choose from and gets no index.
    EXPECT_EQ(pageOf({first}).find("Places:"), std::string::npos);
    // The writer of the format makes the same page a place at a time.
    const Writer& writer = formatEntry(Format::html).writer;
    // Names and span are stated up front here, as the places reach this writer one after another.
    // Method and stamp keep their defaults, which must give the same page as pageOf's accurate and
    // 0.
    DocumentInfo info;
    info.programVersion = "2.0.0";
    info.tzdataVersion = "2025b";
    info.placeNames = {first.name, second.name};
    info.from = events::dateOf(2027, 5, 1);
    info.to = events::dateOf(2027, 5, 31);
    std::ostringstream streamed;
    writeDocument(streamed, writer, info, {first, second});
    EXPECT_EQ(streamed.str(), page);
}

// The title names the place, or the first of several and how many more,
// and the span: whole months by their names, other spans by their days.
TEST(HtmlWriter, TheTitleNamesThePlacesAndTheSpan) {
    struct Case {
        std::vector<std::string> names;
        events::LocalDate from;
        events::LocalDate to;
        const char* title;
    };
    // What the two dates share is written once: 11 to 15 March needs one month and one year, 28
    // April to 3 May one year, and 30 December to 2 January shares neither. February 2028 has 29
    // days, so a span ending on the 28th is no whole month and is written by its days.
    const Case cases[] = {
        {{"Key West, FL, US"},
         events::dateOf(2027, 5, 1),
         events::dateOf(2027, 5, 31),
         "Key West, FL, US &#183; May 2027"},
        {{"A", "B"},
         events::dateOf(2027, 2, 1),
         events::dateOf(2027, 3, 31),
         "A and 1 more place &#183; February&#8211;March 2027"},
        {{"A", "B", "C"},
         events::dateOf(2027, 12, 1),
         events::dateOf(2028, 1, 31),
         "A and 2 more places &#183; December 2027&#8211;January 2028"},
        {{"A"},
         events::dateOf(2027, 3, 11),
         events::dateOf(2027, 3, 15),
         "A &#183; 11&#8211;15 March 2027"},
        {{"A"},
         events::dateOf(2027, 4, 28),
         events::dateOf(2027, 5, 3),
         "A &#183; 28 April&#8211;3 May 2027"},
        {{"A"},
         events::dateOf(2027, 12, 30),
         events::dateOf(2028, 1, 2),
         "A &#183; 30 December 2027&#8211;2 January 2028"},
        {{"A"},
         events::dateOf(2028, 2, 29),
         events::dateOf(2028, 2, 29),
         "A &#183; 29 February 2028"},
        {{"A"},
         events::dateOf(2028, 2, 1),
         events::dateOf(2028, 2, 28),
         "A &#183; 1&#8211;28 February 2028"},  // not all of it
    };
    // One record serves all the cases although its name and date fit none of them: names and span
    // given in the info take precedence over the records.
    PlaceRecord place = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    place.days.resize(1);
    for (const Case& c : cases) {
        DocumentInfo info;
        info.placeNames = c.names;
        info.from = c.from;
        info.to = c.to;
        std::ostringstream out;
        writeHtmlPage(out, info, {place});
        const std::string title =
            "<title>Fishing times &#183; " + std::string(c.title) + "</title>";
        EXPECT_NE(out.str().find(title), std::string::npos) << title;
    }
}

// Before each grid, the days of the month's highest label.
TEST(HtmlWriter, EachMonthListsItsBestDaysFirst) {
    PlaceRecord place = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    // The labels are overwritten so that the best days are known. Only the label changes; the rest
    // of each rating stays as the engine's day gave it.
    for (DayRecord& record : place.days) record.rating.label = RatingLabel::good;
    for (int day : {6, 7, 19, 20, 21})
        place.days[std::size_t(day - 1)].rating.label = RatingLabel::excellent;
    const std::string page = pageOf({place});
    // Two days in a row are listed one by one, while three become a range: the 6th and 7th are
    // parted by a comma, and the 19th to 21st show just their ends as links, so the 20th isn't
    // named.
    const std::size_t best = page.find(
        "<p class=\"bd\">Best (<span class=\"r ex\">EX</span>): <a href=\"#d0-2027-05-06\">Thu "
        "6</a>, "
        "<a href=\"#d0-2027-05-07\">Fri 7</a>, <a href=\"#d0-2027-05-19\">Wed 19</a>&#8211;"
        "<a href=\"#d0-2027-05-21\">Fri 21</a></p>");
    EXPECT_NE(best, std::string::npos);
    // The list has to stand between the month's heading and its first week.
    EXPECT_LT(page.find("<h3>May 2027"), best);
    EXPECT_LT(best, page.find("<div class=\"wk\">"));
    // A month of fair days has no best days to name.
    for (DayRecord& record : place.days) record.rating.label = RatingLabel::fair;
    EXPECT_NE(pageOf({place}).find("<p class=\"bd\">No day rated above FR.</p>"),
              std::string::npos);
}

}  // namespace
}  // namespace quorvale::exporting
