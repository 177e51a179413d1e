/*
 * Finds the highest rating label among the days, collects the dates that carry it, joins
 * neighbours into runs and splits a run of two into single days.
 */
#include "export/best_days.h"

#include "events/civil_dates.h"

namespace quorvale::exporting {

namespace {

// Runs of days in a row, as they are found.
std::vector<DayRun> runsOfDays(const std::vector<events::LocalDate>& dates) {
    std::vector<DayRun> runs;
    for (const events::LocalDate& date : dates) {
        // Only the last run is compared, so the dates must ascend: 19, 20, 21 grow one run, and 23
        // opens another.
        if (!runs.empty() && events::nextDate(runs.back().last) == date) {
            runs.back().last = date;
        } else {
            runs.push_back({date, date});
        }
    }
    return runs;
}

}  // namespace

BestDays bestDays(std::span<const DayRecord> days) {
    BestDays best;
    bool any = false;
    for (const DayRecord& record : days) {
        if (record.day.skipped) continue;
        // The first day's label is taken whatever the default is; after that the order of
        // RatingLabel's values decides.
        if (!any || record.rating.label > best.label) best.label = record.rating.label;
        any = true;
    }
    if (!any) return best;
    std::vector<events::LocalDate> dates;
    for (const DayRecord& record : days) {
        if (!record.day.skipped && record.rating.label == best.label) {
            dates.push_back(record.day.date);
        }
    }
    // A pair of days reads better as two days than as a range.
    for (const DayRun& run : runsOfDays(dates)) {
        // 19 to 21 stays whole, as the day after 19 is 20 and not 21.
        if (run.first != run.last && events::nextDate(run.first) == run.last) {
            best.runs.push_back({run.first, run.first});
            best.runs.push_back({run.last, run.last});
        } else {
            best.runs.push_back(run);
        }
    }
    return best;
}

}  // namespace quorvale::exporting
