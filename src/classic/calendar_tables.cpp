/*
 * Fills the tables that turn month numbers, days of the year and weekday remainders into dates and
 * names.
 */
#include "core/calendar_types.h"

namespace quorvale {

void fillCalendarTables(CalendarTables& t) {
    static constexpr const char* months[14] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan"};
    // Entry 13 closes December's range for searches reading daysBefore[m + 1]: day 340 lies
    // between 334 and 365, so it is December 6.
    static constexpr int16_t before[14] = {0,   0,   31,  59,  90,  120, 151,
                                           181, 212, 243, 273, 304, 334, 365};
    static constexpr const char* weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 14; ++i) {
        t.monthNames[i] = months[i];
        t.daysBefore[i] = before[i];
    }
    for (auto& name : t.weekdayNames) name.clear();
    for (int i = 0; i < 7; ++i) t.weekdayNames[i] = weekdays[i];
}

}  // namespace quorvale
