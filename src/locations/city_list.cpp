#include "locations/city_list.h"

#include <string>

#include "console/field_editor.h"
#include "core/float_rules.h"
#include "core/number_text.h"
#include "locations/city_file.h"
#include "locations/location_file.h"

namespace quorvale {

namespace {

constexpr int listTopRow = 6;
constexpr int promptRow = 23;
constexpr int promptColumn = 10;
constexpr int numberFieldWidth = 2;

// One entry: its number right-aligned in two columns from the given column,
// three blanks, then the name, however long.
void writeEntry(PcTextScreen& s, const CityTable& table, int entry, int column) {
    tabTo(s, column);
    const std::string number = std::to_string(entry);
    writeText(s, std::string(2 - number.size(), ' ') + number + "   ");
    writeText(s, table.entries[entry].name);
}

void writePage(PcTextScreen& s, const CityTable& table, const CityPage& page) {
    moveCursor(s, listTopRow, 1);
    for (int row = 0; row < page.rows; ++row) {
        writeEntry(s, table, page.firstEntry + row, 8);
        // A left name reaching column 40 pushes the right entry to the next row.
        if (s.cursor.column > 40) endLine(s);
        writeEntry(s, table, page.firstEntry + page.rows + row, 40);
        endLine(s);
    }
}

bool endedBy(const FieldResult& field, uint8_t scanCode) { return field.press == extKey(scanCode); }

// Entry 0, and an entry the file never filled (an empty name at 0, 0), hold no city.
bool holdsCity(const CityTable& table, int entry) {
    const CityEntry& city = table.entries[entry];
    return entry > 0 && !(city.name.empty() && city.latitude == 0 && city.longitude == 0);
}

constexpr int searchRoom = 15;
constexpr uint8_t searchKey = ScanCode::f1 + 1;  // F2

// The search of the world's places, from the list's F2 in accurate times:
// a name, then the places it names, numbered, and a number to take one.
// Esc in either field goes back to the menu with nothing changed.
Reentry searchWorld(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    const TimesSource& times = ctx.times;
    ctx.machine.title = "world search: a name and Enter, then a number and Enter, Esc returns";
    std::string query;
    for (;;) {
        clearScreen(s);
        moveCursor(s, 3, 10);
        writeText(s, "Search the world's places (Paris, FR)-");
        const FieldResult typed = editField(ctx, query, 30);
        if (typed.keyCode == FieldKey::esc) return Reentry::restart;
        query = typed.text;
        const std::vector<PlaceMatch> found = times.searchPlaces(times.self, query, searchRoom);
        moveCursor(s, 6, 1);
        if (found.empty()) {
            moveCursor(s, 6, 13);
            writeText(s, "No place of that name.");
            continue;
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            moveCursor(s, 6 + static_cast<int>(i), 8);
            const std::string number = std::to_string(i + 1);
            writeText(s, std::string(2 - number.size(), ' ') + number + "   ");
            writeText(s, found[i].title.substr(0, 44));
            tabTo(s, 60);
            writeText(s, printNumber(found[i].latitude) + printNumber(found[i].longitude));
        }
        for (;;) {
            moveCursor(s, promptRow, promptColumn);
            writeText(s, "Enter number to select, Up to search again-");
            const FieldResult chosen = editField(ctx, "", numberFieldWidth);
            if (chosen.keyCode == FieldKey::esc) return Reentry::restart;
            if (chosen.keyCode == FieldKey::up) break;
            const float n = textToNumber(chosen.text);
            if (!(n >= 1 && n <= static_cast<float>(found.size()))) continue;
            const PlaceMatch& place = found[static_cast<std::size_t>(roundHalfEven(n)) - 1];
            Location& location = ctx.state.location;
            location.name = place.title.substr(0, 24);  // the form's name field
            location.latitude = place.latitude;
            location.longitude = place.longitude;
            location.daylightText = "???";  // the daylight flag stays as it was
            saveLocation(ctx);
            return Reentry::restart;
        }
    }
}

}  // namespace

int entryForNumber(const CityPage& page, float n) {
    if (!(n > page.lowerBound && n < page.upperBound)) return -1;
    return static_cast<int>(roundHalfEven(n));
}

Reentry runCityList(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    ctx.machine.title = "city list: a number and Enter picks, PgDn and PgUp page, Esc returns";
    setColour(s, 14, 1);
    clearScreen(s);
    loadCityTable(ctx);
    moveCursor(s, 3, 10);
    writeText(s, "Location may be defined by choosing a nearby city");
    moveCursor(s, 4, 22);
    writeText(s, "from the following list.");
    std::size_t page = 0;
    writePage(s, ctx.cities, cityPages[page]);
    // In accurate times the world's places are a key away.
    const bool worldSearch = ctx.choice.mode == TimesMode::accurate && ctx.times.searchPlaces;
    for (;;) {
        const CityPage& shown = cityPages[page];
        if (worldSearch) {
            moveCursor(s, promptRow + 1, promptColumn);
            writeText(s, "<F2> searches the world's places");
        }
        moveCursor(s, promptRow, promptColumn);
        writeText(s, shown.prompt);
        // The field starts empty; what was typed before stays visible until overwritten.
        const FieldResult field = editField(ctx, "", numberFieldWidth);
        if (worldSearch && endedBy(field, searchKey)) return searchWorld(ctx);
        if (endedBy(field, ScanCode::pgDn) && page + 1 < cityPages.size()) {
            ++page;
        } else if (endedBy(field, ScanCode::pgUp) && page > 0) {
            --page;
        } else if (field.keyCode == FieldKey::esc) {
            return Reentry::restart;
        } else {
            const int entry = entryForNumber(shown, textToNumber(field.text));
            if (entry >= 0 && holdsCity(ctx.cities, entry)) {
                const CityEntry& city = ctx.cities.entries[entry];
                Location& location = ctx.state.location;
                location.name = city.name;
                location.latitude = city.latitude;
                location.longitude = city.longitude;
                location.daylightText = "???";  // the daylight flag stays as it was
                saveLocation(ctx);
                return Reentry::restart;
            }
            continue;  // refused: the prompt again, the list not redrawn
        }
        clearScreen(s);
        writePage(s, ctx.cities, cityPages[page]);
    }
}

}  // namespace quorvale
