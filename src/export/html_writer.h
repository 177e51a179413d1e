#pragma once
// The HTML calendar: one page that needs nothing else to be read or
// printed (its styles and pictures are inline, it runs no script and fetches
// nothing). For each place a month grid for every month of its days, each
// followed by a chart of every day, all drawn from the records' own rating
// curve so that the picture and the numbers agree.
#include <ostream>
#include <vector>

#include "export/export_types.h"

namespace quorvale::exporting {

// The most days one page holds: two years, one of them a leap year. Longer
// spans are refused before any day is computed; a year for one place makes
// a page of well under a megabyte.
inline constexpr int htmlMostDays = 731;

// The whole page for the places in the order given. info.stamp is the
// moment of the run: the day it falls on, on each place's clock, is marked
// as today where it lies inside the place's days.
void writeHtmlPage(std::ostream& out, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places);

}  // namespace quorvale::exporting
