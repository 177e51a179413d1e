#pragma once
// The floor of the per-date work: the arithmetic the rules prescribe for a
// date, with the same stored floats and the same order of operations, done
// in a tight loop with nothing else: no working state, no function-local
// statics, no strings, the texts written straight into fixed buffers. What
// the program costs above it is the price of its structure. The benchmarks
// check the floor bit for bit against the program before they time it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar_types.h"

namespace quorvale::floor {

// What a date needs of its calendar record, for the chain.
struct ChainDate {
    double julianDayNumber = 0;
    float daysSince1980 = 0;
    int month = 0;
};

// What the chain gives for a date: the zone, the overhead time, the
// declination and the two clock texts (NUL-ended; the later one empty past
// midnight).
struct ChainResult {
    float zoneNumber = 0;
    float hour = 0;
    float minutes = 0;
    float daylightInEffect = 0;
    float declination = 0;
    std::array<char, 8> earlierText{};
    std::array<char, 8> laterText{};
};

struct Place {
    float longitude = 0;
    bool daylightY = false;  // the flag is exactly "Y" (the prime times' daylight hour)
    bool daylightN = false;  // the flag is exactly "N" (the declination's instant)
};

// The chain for one date.
ChainResult chain(const ChainDate& date, const Place& place, float zoneNumber);

// The sum of the chain's results over the dates (kept so the loop cannot be
// dropped): one pass of the chain's floor benchmark. It reads the same date
// records as the program's chain, so the two differ in their work only.
float chainOver(const std::vector<DateInfo>& dates, const Place& place);

// A table written by the floor: the text screen's 25 rows of 80 cells
// (character, foreground, background), its cursor row, and the printer text
// of the table lines handed on in parts of 64 KiB.
struct TableOutput {
    std::array<std::array<std::array<uint8_t, 3>, 80>, 25> cells{};
    int row = 11;
    std::string printerPending;
    uint64_t printedBytes = 0;
    std::string printed;  // every part handed on, when keepPrinted
    bool keepPrinted = false;
};

// Table lines for the day numbers first to last (1 = 1 January 1900): the
// date from the day number, the zone, the overhead time, the prime times and
// their texts, the date label, the line on the screen (yellow on blue, from
// the output's row, scrolling rows 1 to 24) and on the printer. No
// declination: the table shows none.
void tableLines(double first, double last, const Place& place, TableOutput& out);

}  // namespace quorvale::floor
