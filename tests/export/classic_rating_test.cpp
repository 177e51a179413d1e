// The classic method's rating, read from the classic chart's curve: the
// chart's lines as the labels' thresholds, and each day rated by the best
// point of the curve the full-screen chart draws for that date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "classic/calendar.h"
#include "classic/classic_times.h"
#include "classic/rating_curve.h"
#include "export/classic_places.h"
#include "export/local_time_text.h"
#include "export/rating.h"

namespace quorvale::exporting {
namespace {

ChartCurve chartOf(float ratingFactor, int curveShift) {
    ChartCurve chart;
    chart.fill(std::numeric_limits<float>::quiet_NaN());
    for (int x = curveFirstColumn; x <= curveLastColumn; ++x)
        chart[std::size_t(x)] = curveY(x, ratingFactor, curveShift);
    return chart;
}

TEST(ClassicRating, TheChartsLinesAreTheLabelsThresholds) {
    const std::pair<float, double> cases[] = {{60, 0.90}, {90, 0.75}, {120, 0.60}, {150, 0.45},
                                              {40, 1.0},  {30, 1.0},  {250, 0.0}};
    for (const auto& [y, score] : cases) EXPECT_NEAR(classicScoreOfChartY(y), score, 1e-12) << y;
    EXPECT_EQ(labelFor(classicScoreOfChartY(60)), RatingLabel::excellent);
    EXPECT_EQ(labelFor(classicScoreOfChartY(60.5f)), RatingLabel::veryGood);
}

TEST(ClassicRating, ADayIsRatedByItsCurvesBestPoint) {
    // The chart's own figures: with factor 1 and shift 0 the best y is 78;
    // with shift 72 it reaches the EX line, y = 60 at 6:00 and 18:00 (and
    // half a row past it between).
    const DayRating plain = rateClassicChart(chartOf(1, 0));
    EXPECT_EQ(plain.score, 0.81);
    EXPECT_EQ(plain.label, RatingLabel::veryGood);
    const DayRating onTheLine = rateClassicChart(chartOf(1, 72));
    EXPECT_EQ(onTheLine.score, 0.90);
    EXPECT_EQ(onTheLine.label, RatingLabel::excellent);
}

TEST(ClassicRating, TheDaysCurveFollowsTheChartsColumnsOnLongAndShortDays) {
    const ChartCurve chart = chartOf(0.9f, -40);
    for (const double hours : {23.0, 24.0, 25.0}) {
        const std::vector<float> curve = classicDayCurve(chart, hours * 3600);
        ASSERT_EQ(curve.size(), std::size_t(hours * 12)) << hours;
        // One sample a column from 0:00; the 25th hour goes on from 0:00 again.
        for (std::size_t i = 0; i < curve.size(); i += 7)
            EXPECT_EQ(curve[i], float(classicScoreOfChartY(chart[27 + i % 288]))) << i;
    }
}

TEST(ClassicRating, EachDayOfAYearIsTheChartTheScreensDrawForThatDate) {
    Request request;
    request.method = Method::classic;
    request.from = events::dateOf(2027, 1, 1);
    request.to = events::dateOf(2027, 12, 31);
    request.daylight = true;
    RequestPlace place{"Northfield", 44.5, -93.25, ""};
    const PlaceBuild build = buildClassicPlace(request, place);
    ASSERT_TRUE(build.record) << build.whyNot;
    ASSERT_EQ(build.record->days.size(), 365u);

    // The full-screen program's chart, through the times seam, for the
    // location as LOCFILE.DAT would hold it.
    Location location;
    location.latitude = 44.5f;
    location.longitude = -93.25f;
    location.daylightFlag = "Y";
    CalendarTables tables;
    fillCalendarTables(tables);
    const TimesSource source = classicTimesSource();
    std::map<double, int> scores;
    std::map<RatingLabel, int> labels;
    for (const DayRecord& day : build.record->days) {
        const events::LocalDate& d = day.day.date;
        const DateInfo info = dateFromCalendar(tables, calendarDateOf(d));
        DayTimes times;
        source.day(source.self, location, info, true, times);
        ChartCurve chart{};
        source.chart(source.self, location, info, times, chart);
        float bestY = 1000;
        for (int x = curveFirstColumn; x <= curveLastColumn; ++x)
            bestY = std::min(bestY, chart[std::size_t(x)]);
        EXPECT_NEAR(day.rating.score, (240 - bestY) / 200, 0.005 + 1e-9) << exporting::dateText(d);
        EXPECT_EQ(day.curve.size(), std::size_t((day.day.end - day.day.start) / 300));
        ++scores[day.rating.score];
        ++labels[day.rating.label];
    }
    // The phase term moves the best point through the month: no one score
    // holds on most days.
    for (const auto& [score, days] : scores) EXPECT_LT(days, 40) << score;
    EXPECT_GT(labels[RatingLabel::excellent], 60);
    EXPECT_GT(labels[RatingLabel::veryGood], 60);
}

}  // namespace
}  // namespace quorvale::exporting
