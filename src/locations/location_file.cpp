#include "locations/location_file.h"

#include <optional>

#include "platform/failure.h"
#include "shell/error_positions.h"
#include "shell/number_text.h"

namespace quorvale {

namespace {

// Field by field into the record, so that a file cut short leaves the fields
// it held for the location editor to show.
void readLocation(TextFileReader& file, Location& l) {
    l.name = readLineField(file);
    l.latitude = readNumberField(file);
    l.longitude = readNumberField(file);
    l.daylightFlag = readTextField(file);
    l.daylightText = readTextField(file);
}

// The record the next start would read from the file written for l.
std::optional<Location> readBack(const Location& l) {
    TextFileReader file{locationFileText(l), 0, ErrorPosition::locationRead};
    Location read;
    try {
        readLocation(file, read);
    } catch (const PlatformFailure&) {
        return std::nullopt;
    }
    return read;
}

bool sameRecord(const Location& a, const Location& b) {
    return a.name == b.name && a.latitude == b.latitude && a.longitude == b.longitude &&
           a.daylightFlag == b.daylightFlag && a.daylightText == b.daylightText;
}

// The texts are written without quotes, so a daylight text read from quotes,
// or after a doubled comma, or holding a line end, can come back different at
// the next start and at the one after it: empty, say, and an empty last line
// reads as the end of the file, so a later start would find the file
// unusable and the location lost. Such a record is refused before the file
// is touched. Each start strips the texts further, so they settle in a few.
bool readableForGood(Location l) {
    constexpr int startsToSettle = 16;
    for (int start = 0; start < startsToSettle; ++start) {
        const std::optional<Location> next = readBack(l);
        if (!next) return false;
        if (sameRecord(*next, l)) return true;
        l = *next;
    }
    return false;
}

}  // namespace

std::string locationFileText(const Location& l) {
    return l.name + "\r\n" + printNumber(l.latitude) + "\r\n" + printNumber(l.longitude) +
           "\r\n" + l.daylightFlag + "\r\n" + l.daylightText + "\r\n";
}

void saveLocation(Context& ctx) {
    replaceFile(ctx.machine.files, locationFileName, locationFileText(ctx.state.location),
                ErrorPosition::locationSave);
}

bool loadLocation(Context& ctx) {
    // Every failure from here on is handled here, not by the error screen.
    try {
        TextFileReader file{
            readWholeFile(ctx.machine.files, locationFileName, ErrorPosition::locationRead), 0,
            ErrorPosition::locationRead};
        readLocation(file, ctx.state.location);
        if (!readableForGood(ctx.state.location)) return false;
        saveLocation(ctx);
        return true;
    } catch (const PlatformFailure&) {
        return false;
    }
}

}  // namespace quorvale
