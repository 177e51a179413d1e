#pragma once
// The progress of a batch of places on standard error: drawn only when
// standard error is a terminal and the batch has run for a second.
#include <string>

#include "export/place_batch.h"

namespace quorvale {

// "3650/36500 days  1/10 places  410 days/s  1:04 left  [####......]", or
// without a count of days "1200/26716 places  410/s  1:04 left  [...]";
// width columns at most.
std::string progressText(const exporting::BatchProgress& progress, int width);

struct ProgressBar {
    bool enabled = false;  // standard error is a terminal
    bool shown = false;
    double drawnAt = -1;  // seconds, when last drawn
};

ProgressBar progressBarOnStandardError();
// Redraws at most ten times a second, after the first second.
void showProgress(ProgressBar& bar, const exporting::BatchProgress& progress);
// Clears the line, when anything was drawn.
void endProgress(ProgressBar& bar);

}  // namespace quorvale
