/*
 * Turns instants into clock text on the zone's clock and marks the dates that differ from the day
 * being read. dayMark makes that comparison for both ends of a window.
 */
#include "export/window_text.h"

#include "export/local_time_text.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

// " (next day)" or " (day before)" where the date is not the day's.
std::string dayMark(const events::LocalDate& date, const events::LocalDate& day) {
    if (day < date) return " (next day)";
    if (date < day) return " (day before)";
    return "";
}

}  // namespace

std::string windowText(const events::TimeZone& zone, events::UtSeconds start, events::UtSeconds end,
                       const events::LocalDate* day, HourClock hours, std::string_view between) {
    const LocalClock from = localClockAt(zone, start);
    const LocalClock to = localClockAt(zone, end);
    const events::LocalDate& read = day ? *day : from.date;
    // An end at 00:00 closes the day before it.
    const events::LocalDate endDate = localClockAt(zone, end - 1).date;
    return clockText(from, hours) + dayMark(from.date, read) + std::string(between) +
           clockText(to, hours) + dayMark(endDate, read);
}

std::string sunMarkText(const events::TimeZone& zone, const Period& period, HourClock hours) {
    if (!period.nearSun) return {};
    return "at " + std::string(eventName(period.sunEvent)) + " " +
           clockText(localClockAt(zone, period.sunAt), hours);
}

std::string shortPlaceName(std::string_view name) {
    // Without a comma find gives npos, and the whole name is kept.
    return std::string(name.substr(0, name.find(',')));
}

}  // namespace quorvale::exporting
