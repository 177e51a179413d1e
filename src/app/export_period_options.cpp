/*
 * Declares the command-line options that pick periods, alarms and table columns, and binds each to
 * a field of ExportOptions. The values stay plain text here; readPeriodOptions in
 * export_request.cpp checks them, so a choice added to a help text has to be added there as well.
 */
#include "app/export_period_options.h"

#include "app/subcommands.h"
#include "export/export_plan.h"
#include "export/formats.h"

namespace quorvale {

void addPeriodOptions(CLI::App& exporting, ExportOptions& o) {
    // Taken from the format entries so that the help follows the formats' own names.
    const std::string table(exporting::formatEntry(exporting::Format::table).name);
    const std::string ics(exporting::formatEntry(exporting::Format::ics).name);
    singleOption(exporting, "--periods", "major|minor|all", o.periods,
                 "the periods written: major, minor or all\n(default: all)");
    exporting.add_flag("--sun-up-only", o.sunUpOnly,
                       "only the periods that overlap daylight, from\nthe day's sunrise to its "
                       "sunset (all of a\npolar day, none of a polar night)");
    singleOption(exporting, "--min-rating", "FR|GD|VG|EX", o.leastRating,
                 "only the periods of days rated this or better;\nthe rating is the day's, of "
                 "all its periods");
    singleOption(exporting, "--remind", "MINUTES", o.remind,
                 ics + ": an alarm this many minutes before each\nperiod, " +
                     exporting::remindMinutesRule());
    singleOption(exporting, "--columns", "windows|events", o.columns,
                 table +
                     ": each day's periods as windows in time\norder (windows, the default), "
                     "or the day's\nevents in columns (events)");
}

}  // namespace quorvale
