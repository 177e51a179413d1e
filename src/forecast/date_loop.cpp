/*
 * Makes one pass for each date over the shared working state, with tableMode choosing between
 * table and chart. A pass refreshes the zone number and the moon values in ctx.state before the
 * output code reads them, then moves the date on. A table runs through its dates without a pause
 * and waits for one key at the end, while a chart waits for its key on each date.
 */
#include "forecast/date_loop.h"

#include "astronomy/moon_declination.h"
#include "astronomy/zone_number.h"
#include "dates/calendar.h"
#include "forecast/forecast_chart.h"
#include "forecast/prime_times.h"
#include "forecast/table_line.h"
#include "forecast/zone_label.h"

namespace quorvale {

Reentry processDates(Context& ctx) {
    WorkingState& st = ctx.state;
    double day = st.date.dayNumber;
    if (st.tableMode == 1) ctx.machine.title = "prime times table: any key at its end returns";
    for (;;) {
        updateZoneNumber(st.location.longitude, st.zoneNumber);
        st.moonOverhead = estimateMoonOverhead(st.date.julianDayNumber, st.date.date.month,
                                               st.location.longitude, st.location.daylightFlag);
        if (st.tableMode == 1) {
            writeTableLine(ctx);
        } else {
            // Only the chart reads the declination, and its calculation can
            // neither fail nor show anything: a table does without it.
            st.moonDeclination = computeMoonDeclination(
                st.date.daysSince1980, st.location.longitude, st.location.daylightFlag);
            const ChartInputs inputs{st.moonOverhead, st.moonDeclination, st.location.latitude,
                                     formatDateLabel(st.date), st.zoneNumber};
            if (showForecastChart(ctx, inputs) == ChartExit::escape) return Reentry::restart;
        }
        day += 1;
        // Tested after the increment, so the first date is always handled. With a block ending on
        // day 102, day 102 still passes and 103 ends the loop.
        if (!(st.dateEntryMode == 1 && day < st.blockEndDay + 1)) break;
        setDateFromDayNumber(ctx.calendar, day, st.date);
    }
    if (st.tableMode == 1) {
        showZoneLabel(ctx, st.zoneNumber, st.moonOverhead.daylightInEffect, st.hardCopy == 1);
        // The job reaches the printer whole, before the program waits.
        if (st.hardCopy == 1) endPrintJob(ctx.machine.printer);
        ctx.machine.keyboard.waitKey();
    }
    return Reentry::restart;
}

}  // namespace quorvale
