#pragma once
// The HTML calendar: one page that needs nothing else to be read or
// printed (its styles and pictures are inline, it runs no script and fetches
// nothing). Its title names the place (or the first and how many more) and
// the span; several places get an index at the top. For each place a month
// grid for every month of its days, headed by the month's best days and
// followed by a chart of every day, all drawn from the records' own rating
// curve so that the picture and the numbers agree. Printed, each month's
// grid with its legend takes one page of A4 or Letter and its charts the
// pages after it.
#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

// The most days one page holds: two years, one of them a leap year. Longer
// spans are refused before any day is computed; a year for one place makes
// a page of well under a megabyte.
inline constexpr int htmlMostDays = 731;
inline constexpr std::string_view htmlDaysRule =
    "the HTML page covers two years (731 days) at most";

// The page as the other writers make their documents: the head, then
// each place in the order given (index from 0; the places may be written
// on several threads at once), then the foot. info.stamp is the moment of
// the run: the day it falls on, on each place's clock, is marked as today
// where it lies inside the place's days. info.placeNames, info.from and
// info.to make the title and the index of places.
void beginHtml(std::ostream& out, const DocumentInfo& info);
void htmlPlaceBegin(PlaceWriting& place);
void htmlDay(PlaceWriting& place, const DayRecord& day);
void htmlPlaceEnd(PlaceWriting& place);
void endHtml(std::ostream& out, const DocumentInfo& info);

// The whole page at once: begin, every place, end. Where info names no
// places or no span (from.month is 0), the title and the index take the
// places' names and the first place's days.
void writeHtmlPage(std::ostream& out, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places);

}  // namespace quorvale::exporting
