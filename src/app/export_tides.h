#pragma once
// The tides beside the days of `quorvale export`.
#include <string>
#include <vector>

#include "app/export_options.h"
#include "export/export_plan.h"

namespace quorvale {

// Given the options and the plan; with --tides, chooses each place's station
// into plan.tides and gives in notes a line for each place without one; else
// nothing. Returns 0, or the exit status of a refusal said on standard
// error (2 for a bad --units or --units without --tides, 1 when the
// stations cannot be read).
int chooseExportTides(const ExportOptions& options, exporting::ExportPlan& plan,
                      std::vector<std::string>& notes);

}  // namespace quorvale
