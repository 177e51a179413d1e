#pragma once
// The options of `quorvale export` that choose the periods written (every
// format), a calendar's alarms and the table's columns.
#include <CLI/CLI.hpp>

#include "app/export_options.h"

namespace quorvale {

// Adds --periods, --sun-up-only, --min-rating, --remind and --columns to the
// export's command line, each value into o.
void addPeriodOptions(CLI::App& exporting, ExportOptions& o);

}  // namespace quorvale
