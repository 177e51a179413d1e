#pragma once
// The forecast chart: a 24-hour graph of the fishing rating on the 320 x 200
// four-colour screen, one curve point every five minutes, then a key wait.
#include <string>

#include "core/context.h"
#include "core/day_times.h"
#include "forecast/zone_label.h"

namespace quorvale {

// How the chart was left: Esc abandons the running command, any other key
// lets it go on to the next date.
enum class ChartExit { next, escape };

// Draws the chart of one date (its label, as formatDateLabel gives it, "Sat
// - Oct 6, 1990"): the grid, the curve of the date's times and the label of
// their clock, waits for a key and brings back a cleared 80-column text screen.
ChartExit showForecastChart(Context& ctx, const std::string& dateLabel, const DayTimes& times,
                            const ChartCurve& curve, std::string_view zoneLabel);

}  // namespace quorvale
