#pragma once
#include <array>

#include "core/context.h"

namespace quorvale {

// One page of the city list: two columns of entries from row 6, and the
// prompt below them. A typed number is taken when it lies strictly between
// the two bounds, so each page only accepts its own entries.
struct CityPage {
    int firstEntry;  // the top entry of the left column
    int rows;        // the right column starts at firstEntry + rows
    const char* prompt;
    float lowerBound, upperBound;
};

inline constexpr std::array<CityPage, 3> cityPages{{
    {1, 15, "<PgDn> for more or enter number to select-", 0, 31},
    {31, 15, "<PgDn> for more or enter number to select-", 30, 61},
    {61, 8, "Enter <PgUp> or enter number to select-", 60, 77},
}};

// The entry a number typed on a page takes, rounded half to even (30.5 takes
// entry 30, .5 the never-filled entry 0), or -1 when the page refuses it.
int entryForNumber(const CityPage& page, float n);

// The city list: pick one of 76 cities as the active location, save it to
// LOCFILE.DAT and restart; Esc restarts without a change. An entry that holds
// no city (entry 0, or one the file never filled) is refused like a number
// off the page.
Reentry runCityList(Context& ctx);

}  // namespace quorvale
