#pragma once
// The forecast chart: a 24-hour graph of the fishing rating on the 320 x 200
// four-colour screen, one curve point every five minutes, then a key wait.
#include <string>

#include "core/context.h"
#include "core/forecast_types.h"
#include "forecast/zone_label.h"

namespace quorvale {

// How the chart was left: Esc abandons the running command, any other key
// lets it go on to the next date.
enum class ChartExit { next, escape };

struct ChartInputs {
    MoonOverhead overhead;
    float moonDeclination = 0;  // degrees
    float latitude = 0;         // degrees north
    std::string dateLabel;      // as formatDateLabel gives it, e.g. "Sat - Oct 6, 1990"
    float zoneNumber = 0;
};

// Draws the chart for one date, writes the zone label, waits for a key and
// brings back a cleared 80-column text screen.
ChartExit showForecastChart(Context& ctx, const ChartInputs& in);

}  // namespace quorvale
