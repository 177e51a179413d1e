/*
 * Prints places as tables of aligned text columns. For a place the calls must run tablePlaceBegin,
 * tableDay for its days in order, then tablePlaceEnd: the first writes the heading and puts a
 * HeldRows into w.held, the second adds rows to it, and the last prints them, because column
 * widths are known only after the last row. The column layout comes from w.info, and endTable
 * closes the document with a legend that matches it.
 */
#include "export/table_writer.h"

#include <any>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "export/local_time_text.h"
#include "export/period_filter.h"
#include "export/periods.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/window_text.h"
#include "export/writer_text.h"
#include "export/writers.h"

namespace quorvale::exporting {

using Row = std::vector<std::string>;

namespace {

// The rows of a place, held to its end, since a column is as wide as its
// widest cell (in characters): each row one line of its cells, apart by a
// control no cell holds, in blocks that are never moved, so that a
// century's windows hold little more than their text.
class HeldRows {
  public:
    // Stores a row and widens the columns to fit it. A cell must hold neither the separator nor a
    // newline, since write splits the text on both.
    void add(const Row& row) {
        if (widths_.size() < row.size()) widths_.resize(row.size());
        // Starts at the number of cells because n cells take n - 1 separators and one newline.
        std::size_t length = row.size();
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths_[i] = std::max(widths_[i], characterCount(row[i]));
            length += row[i].size();
        }
        // A row that would outgrow the last block's reserved capacity opens a new block, so
        // appending never reallocates and copies what is already held.
        if (blocks_.empty() || blocks_.back().size() + length > blocks_.back().capacity()) {
            std::string block;
            // The space asked for starts at 4096 bytes and doubles from the last block's capacity
            // up to 1 MiB; a row longer than that gets a block of its own length.
            block.reserve(std::max(
                length, blocks_.empty() ? firstBlock
                                        : std::min(2 * blocks_.back().capacity(), largestBlock)));
            blocks_.push_back(std::move(block));
        }
        std::string& block = blocks_.back();
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) block += between;
            block += row[i];
        }
        block += '\n';
    }

    // Each row with its columns padded to their widths, each block let go
    // once written.
    void write(std::ostream& out) {
        for (std::string& block : blocks_) {
            // The search for a newline always succeeds, since add ends each row with one and never
            // splits a row between blocks.
            for (std::size_t start = 0; start < block.size();) {
                const std::size_t end = block.find('\n', start);
                writeRow(out, std::string_view(block).substr(start, end - start));
                start = end + 1;
            }
            // Swapping with an empty string gives the memory back at once, where clear() would
            // usually keep the capacity.
            std::string().swap(block);
        }
        blocks_.clear();
    }

  private:
    static constexpr char between = '\x1f';
    static constexpr std::size_t firstBlock = 4096;
    static constexpr std::size_t largestBlock = 1 << 20;

    void writeRow(std::ostream& out, std::string_view row) const {
        std::string text;
        std::size_t column = 0;
        // Ends at the row's own last cell, so a row may have fewer cells than the table has
        // columns, as a skipped day's does in the windows layout.
        for (std::size_t from = 0;; ++column) {
            const std::size_t to = row.find(between, from);
            const std::string_view cell = row.substr(from, to - from);
            if (column > 0) text += "  ";
            text += cell;
            if (to == std::string_view::npos) break;
            // Cells followed by another are padded, the last one is not. The difference can't fall
            // below zero, because add has already raised the width to at least this cell's count.
            text.append(widths_[column] - characterCount(cell), ' ');
            from = to + 1;
        }
        // A row whose last cells are empty ends at its last text.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }

    std::vector<std::string> blocks_;
    // The widest cell of each column, counted in characters and not bytes, the title row included.
    std::vector<std::size_t> widths_;
};

// A period's time is starred when it comes within an hour of the sun's
// rising or setting.
bool nearSun(const DayRecord& record, events::EventKind kind, events::UtSeconds at) {
    // The event is matched to a period by kind and by a peak less than 60 seconds away, so the two
    // times need not agree to the second. An event with no such period in the record gets no star.
    for (const Period& period : record.periods) {
        if (period.event == kind && std::abs(period.peak - at) < 60) return period.nearSun;
    }
    return false;
}

// Joins all the day's times of one kind with blanks, each with its own star, since a day can hold
// more than one; with no times the cell is the caller's word for none.
std::string clocks(const PlaceRecord& place, const DayRecord& record, events::EventKind kind,
                   std::string_view none, HourClock hours) {
    const std::vector<events::UtSeconds> times = timesOf(record.day, kind);
    if (times.empty()) return std::string(none);
    std::string text;
    for (events::UtSeconds at : times) {
        if (!text.empty()) text += ' ';
        text += clockText(localClockAt(*place.zone, at), hours);
        if (nearSun(record, kind, at)) text += '*';
    }
    return text;
}

// The zone's abbreviation for the day, "CST>CDT" on the day the clock changes.
std::string zoneOfDay(const PlaceRecord& place, const events::LocalDay& day) {
    const std::string first = place.zone->offsetAt(day.start).abbreviation;
    // day.end is the first instant after the day, so one second less is still inside it.
    const std::string last = place.zone->offsetAt(day.end - 1).abbreviation;
    return first == last ? first : first + ">" + last;
}

// The cell of a rise or set that does not happen: "up" or "down" all day, else "-".
std::string_view noneText(events::AllDay allDay) {
    const std::string_view name = allDayName(allDay);
    return name.empty() ? "-" : name;
}

std::string ratingCell(const DayRecord& record) {
    return std::string(labelText(record.rating.label)) + " " +
           fixedText(record.rating.score, scoreDecimals);
}

Row accurateRow(const PlaceRecord& place, const DayRecord& record, HourClock hours) {
    using events::EventKind;
    const events::LocalDay& day = record.day;
    if (day.skipped) {
        // Eleven cells, as in the accurate title: the blanks keep the zone in its column, and a
        // tide cell added later lands in the next.
        return {dateText(day.date),
                std::string(weekdayText(day.date)),
                "skipped",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                place.zone->offsetAt(day.start).abbreviation};
    }
    // Rise and set take the word for a body up or down all day; overhead and underfoot get a plain
    // "-" instead.
    const std::string_view sunNone = noneText(day.sun);
    const std::string_view moonNone = noneText(day.moon);
    // Adding 0.5 before the cut to int rounds to the nearest percent: 0.496 becomes 50.1 and
    // prints as 50%.
    const int percent = int(day.moonAtNoon.illuminatedFraction * 100 + 0.5);
    return {dateText(day.date),
            std::string(weekdayText(day.date)),
            clocks(place, record, EventKind::moonOverhead, "-", hours),
            clocks(place, record, EventKind::moonUnderfoot, "-", hours),
            clocks(place, record, EventKind::moonrise, moonNone, hours),
            clocks(place, record, EventKind::moonset, moonNone, hours),
            clocks(place, record, EventKind::sunrise, sunNone, hours),
            clocks(place, record, EventKind::sunset, sunNone, hours),
            std::to_string(percent) + "% " + day.moonAtNoon.name,
            ratingCell(record),
            zoneOfDay(place, day)};
}

// The windows layout: a row a period in time order, the day's date, rating
// and clock on its first; a day without a period kept has one row with "-".
void addWindowRows(HeldRows& rows, const PlaceRecord& place, const DayRecord& record,
                   HourClock hours) {
    const events::LocalDay& day = record.day;
    Row first = {dateText(day.date), std::string(weekdayText(day.date)),
                 day.skipped ? "skipped" : ratingCell(record), zoneOfDay(place, day)};
    // A skipped day's zone is read at its start alone, replacing the cell zoneOfDay filled.
    if (day.skipped) first.back() = place.zone->offsetAt(day.start).abbreviation;
    if (record.periods.empty()) {
        if (!day.skipped) first.insert(first.end(), {"-", ""});
        rows.add(first);
        return;
    }
    for (std::size_t i = 0; i < record.periods.size(); ++i) {
        const Period& period = record.periods[i];
        // Later periods start with four blank cells, so that their window and description still
        // fall under the fifth and sixth titles.
        Row row = i == 0 ? first : Row{"", "", "", ""};
        std::string what = std::string(periodKindName(period.kind)) + ", " +
                           std::string(eventName(period.event)) + " " +
                           clockText(localClockAt(*place.zone, period.peak), hours);
        if (period.nearSun) what += ", " + sunMarkText(*place.zone, period, hours);
        row.push_back(windowText(*place.zone, period.start, period.end, &day.date, hours));
        row.push_back(std::move(what));
        rows.add(row);
    }
}

// Needs record.classic to be set, as it is dereferenced unchecked; tableDay tests it before
// calling.
Row classicRow(const DayRecord& record, HourClock hours) {
    const ClassicTimes& classic = *record.classic;
    return {dateText(record.day.date),
            std::string(weekdayText(record.day.date)),
            classicTimeText(classic.overheadText, hours),
            classic.underfootText.empty() ? "-" : classicTimeText(classic.underfootText, hours),
            ratingCell(record),
            classic.zoneLabel};
}

}  // namespace

// Nothing comes before the first place: headings and titles belong to the places.
void beginTable(std::ostream&, const DocumentInfo&) {}

void tablePlaceBegin(PlaceWriting& w) {
    const PlaceRecord& place = w.place;
    if (w.index > 0) w.out << '\n';
    // A table is read on a terminal: a name's controls would act on it.
    w.out << withoutControls(place.name) << "  " << fixedText(place.latitudeDeg, 4) << ", "
          << fixedText(place.longitudeDeg, 4) << "  " << place.zoneName << "  ("
          << methodName(w.info.method) << ")\n";
    // The titles must keep the number and order of the cells that addWindowRows, classicRow and
    // accurateRow build. Here the method picks between the classic and accurate titles, while
    // tableDay goes by record.classic, so the two have to agree for the columns to match.
    Row title;
    if (w.info.columns == TableColumns::windows) {
        title = {"Date", "Day", "Rating", "Zone", "Window", "Period"};
    } else if (w.info.method == Method::classic) {
        title = {"Date", "Day", "Overhead", "Underfoot", "Rating", "Zone"};
    } else {
        title = {"Date",    "Day",    "Overhead", "Underfoot", "Moonrise", "Moonset",
                 "Sunrise", "Sunset", "Moon",     "Rating",    "Zone"};
    }
    // Windows give the tides a row of their own under the day's periods.
    if (w.info.tides && w.info.columns == TableColumns::events) title.push_back(tideTableTitle);
    // A new holder for each place, so one place's widths don't carry over to the next; the title
    // goes in first and counts towards the widths.
    HeldRows rows;
    rows.add(title);
    w.held = std::move(rows);
}

void tableDay(PlaceWriting& w, const DayRecord& record) {
    // The cast throws std::bad_any_cast when w.held holds no HeldRows, so tablePlaceBegin must
    // have run for this place.
    HeldRows& rows = std::any_cast<HeldRows&>(w.held);
    if (w.info.columns == TableColumns::windows) {
        addWindowRows(rows, w.place, record, w.info.clock);
        if (w.info.tides)
            rows.add(Row{"", "", "", "", "tides", tideTableCell(w.place, record, w.info.clock)});
        return;
    }
    Row row = record.classic ? classicRow(record, w.info.clock)
                             : accurateRow(w.place, record, w.info.clock);
    // Added last because the tide title is the last column too.
    if (w.info.tides) row.push_back(tideTableCell(w.place, record, w.info.clock));
    rows.add(row);
}

void tablePlaceEnd(PlaceWriting& w) { std::any_cast<HeldRows&>(w.held).write(w.out); }

// Writes the legend for the whole document. The star is explained in the events layout alone,
// since the windows layout spells out the sun in words.
void endTable(std::ostream& out, const DocumentInfo& info) {
    if (info.columns == TableColumns::windows) {
        out << "\nMajor periods: " << info.majorMinutes
            << " minutes centred on the moon overhead and underfoot";
        // The classic method has neither minor periods nor the sun.
        if (info.method == Method::accurate)
            out << "; minor periods: " << info.minorMinutes
                << " minutes on moonrise and moonset; \"at sunrise\" or \"at sunset\" within "
                   "an hour of it";
        else
            out << "; the rating read from the classic chart's curve";
        out << ".\n";
        // The line is left out when the filter has no words to show.
        if (const std::string kept = filterWords(info.filter); !kept.empty())
            out << "Periods kept: " << kept << ".\n";
    } else {
        out << "\nMajor periods: " << info.majorMinutes
            << " minutes centred on the moon overhead and underfoot"
            << (info.method == Method::accurate
                    ? "; minor periods: " + std::to_string(info.minorMinutes) +
                          " minutes on moonrise and moonset"
                    : "; the rating read from the classic chart's curve");
        if (info.method == Method::accurate) out << "; * within an hour of sunrise or sunset";
        out << ".\n";
    }
    out << "Rating of the day: ";
    for (RatingLabel label : labelsHighFirst) {
        // The first label goes without a comma, which gives "EX excellent, VG very good, GD good,
        // FR fair".
        out << (label == labelsHighFirst.front() ? "" : ", ") << labelText(label) << ' '
            << labelWords(label);
    }
    out << ".\n";
    // Adds nothing when the document lists no tide stations.
    out << tideTableNote(info);
}

}  // namespace quorvale::exporting
