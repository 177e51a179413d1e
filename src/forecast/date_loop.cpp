/*
 * Carries a forecast command through its dates. For each date the times source in force fills the
 * day's times, which go either to a table line or to a chart that waits for a key. The current
 * date in the working state is both the starting point and what moves forward.
 */
#include "forecast/date_loop.h"

#include "classic/calendar.h"
#include "classic/classic_times.h"
#include "forecast/forecast_chart.h"
#include "forecast/table_line.h"
#include "forecast/zone_label.h"

namespace quorvale {

bool setDateOfDay(Context& ctx, double dayNumber, DateInfo& info) {
    const TimesSource& times = ctx.times;
    if (!times.dateOfDay) {
        setDateFromDayNumber(ctx.calendar, dayNumber, info);
        return true;
    }
    std::chrono::year_month_day date;
    // On refusal info is left untouched, so the caller still holds the last date served.
    if (!times.dateOfDay(times.self, dayNumber, date)) return false;
    info = dateOnDayNumber(ctx.calendar, calendarDateOf(date), dayNumber);
    return true;
}

Reentry processDates(Context& ctx) {
    WorkingState& st = ctx.state;
    // A context made without a source (a test's) gets the classic estimate.
    const TimesSource source = ctx.times.day ? ctx.times : classicTimesSource();
    const bool table = st.tableMode;
    double day = st.date.dayNumber;
    if (table) ctx.machine.title = "prime times table: any key at its end returns";
    DayTimes times;
    for (;;) {
        source.day(source.self, st.location, st.date, !table, times);
        if (table) {
            writeTableLine(ctx, times);
        } else {
            ChartCurve curve;
            source.chart(source.self, st.location, st.date, times, curve);
            if (showForecastChart(ctx, formatDateLabel(st.date), times, curve,
                                  source.zoneLabel(source.self, st.location, times)) ==
                ChartExit::escape)
                return Reentry::restart;
        }
        // The day is advanced before the test, so a block from day 100 to 102 shows 100, 101 and
        // 102, and stops when day reaches 103. Outside blockStart mode one date ends the loop.
        day += 1;
        if (!(st.dateEntryMode == DateEntryMode::blockStart && day < st.blockEndDay + 1)) break;
        // The classic calendar's step straight, as each day of a long block takes it.
        if (!source.dateOfDay)
            setDateFromDayNumber(ctx.calendar, day, st.date);
        else if (!setDateOfDay(ctx, day, st.date))
            break;
    }
    if (table) {
        // The times are still those of the last date written, so the label follows that date's
        // clock.
        showZoneLabel(ctx, source.zoneLabel(source.self, st.location, times), st.hardCopy);
        // The job reaches the printer whole, before the program waits.
        if (st.hardCopy) endPrintJob(ctx.machine.printer);
        ctx.machine.keyboard.waitKey();
    }
    return Reentry::restart;
}

}  // namespace quorvale
