#include "locations/location_file.h"

#include <optional>
#include <string>

#include "core/error_positions.h"
#include "core/number_text.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace quorvale {

namespace {

// A number read from the file as its print form reads back, so that the
// value kept is the one the file says once it is written back: a value typed
// by hand with more digits (50.000002) becomes what its seven digits say
// (50), and the location form shows and checks what the file holds. The
// steps go on until the print form reads back as the value itself, so that
// the file written back says the value kept: 1.0000001E+28 reads as a float
// printed 1E+28, which reads back as one printed 9.999999E+27, and that one
// as itself.
float readCoordinate(TextFileReader& file) {
    constexpr int mostSteps = 4;
    float value = readNumberField(file);
    for (int step = 0; step < mostSteps; ++step) {
        const float read = textToNumber(printNumber(value));
        if (read == value) break;
        value = read;
    }
    return value;
}

// Field by field into the record, so that a file cut short leaves the fields
// it held for the location editor to show.
//
// The daylight flag is kept as read. One that is neither "Y" nor "N" (a file
// written by hand, or an empty flag left by a failed first start and kept
// by a city picked from the list) is read differently by each reader: the
// moon's declination takes it as "Y" (only "N" leaves out the daylight
// hour), the prime times' clock and the export's --here as "N" (only "Y"
// adds the hour), and the location form, when it files the record, replaces
// it with the flag of the answer it is kept with ("Y" for one beginning with
// Y or y).
void readLocation(TextFileReader& file, Location& l) {
    l.name = readLineField(file);
    l.latitude = readCoordinate(file);
    l.longitude = readCoordinate(file);
    l.daylightFlag = readTextField(file);
    l.daylightText = readTextField(file);
}

std::optional<Location> readLocationText(const std::string& text) {
    TextFileReader file{text, 0, ErrorPosition::locationRead};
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

std::string fileLines(const Location& l, bool quotedTexts) {
    const std::string quote = quotedTexts ? "\"" : "";
    return l.name + "\r\n" + printNumber(l.latitude) + "\r\n" + printNumber(l.longitude) + "\r\n" +
           quote + l.daylightFlag + quote + "\r\n" + quote + l.daylightText + quote + "\r\n";
}

// Whether the plain five lines of a record do as the file: the daylight
// texts, written without quotes, read back as they are (a comma ends one
// early, and leading blanks or a first quotation mark are taken off), and the
// record, read at the next start and written back, and so on, stays a file
// that a start reads. A text read from quotes, or after a doubled comma, or
// holding a line end, comes back changed, and may come back empty: an empty
// last line reads as the end of the file. Each start strips the texts
// further, so they settle within a few.
bool plainLinesServe(Location l) {
    constexpr int startsToSettle = 16;
    for (int start = 0; start < startsToSettle; ++start) {
        const std::optional<Location> next = readLocationText(fileLines(l, false));
        if (!next) return false;
        if (start == 0 &&
            (next->daylightFlag != l.daylightFlag || next->daylightText != l.daylightText))
            return false;
        if (sameRecord(*next, l)) return true;
        l = *next;
    }
    return false;
}

}  // namespace

std::string locationFileText(const Location& l) {
    if (plainLinesServe(l)) return fileLines(l, false);
    // The daylight texts in the quotation marks that the text reader takes
    // off: read back, they are the texts themselves. A quotation mark or a
    // Ctrl+Z inside one would end it early, so those are left out.
    Location quoted = l;
    for (std::string* text : {&quoted.daylightFlag, &quoted.daylightText})
        std::erase_if(*text, [](char c) { return c == '"' || c == '\x1a'; });
    return fileLines(quoted, true);
}

bool keepsDaylightText(std::string_view text) {
    const Location written{"", 0, 0, "N", std::string(text)};
    const std::optional<Location> read = readLocationText(locationFileText(written));
    return read && read->daylightText == text;
}

namespace {

void writeLocation(Context& ctx) {
    replaceFile(ctx.machine.files, locationFileName, locationFileText(ctx.state.location),
                ErrorPosition::locationSave);
}

}  // namespace

void saveLocation(Context& ctx) {
    const DirectoryLock lock = lockDataDirectory(ctx.machine.files, LockMode::exclusive);
    writeLocation(ctx);
}

bool loadLocation(Context& ctx) {
    // Another copy on the same directory reads and writes the file before
    // or after this one, never in between: each sees the old file or the
    // new one, whole. Temporary files that killed saves left behind go too.
    const DirectoryLock lock = lockDataDirectory(ctx.machine.files, LockMode::exclusive);
    removeStaleTemporaries(ctx.machine.files, locationFileName);
    // Every failure from here on is handled here, not by the error screen.
    try {
        TextFileReader file{readWholeFile(ctx.machine.files, locationFileName,
                                          ErrorPosition::locationRead, locationFileLimit),
                            0, ErrorPosition::locationRead};
        readLocation(file, ctx.state.location);
        writeLocation(ctx);
        return true;
    } catch (const PlatformFailure&) {
        return false;
    }
}

std::optional<Location> readLocationFile(Files& files, std::string* whyNot) {
    // Under the data directory's shared lock: a copy of the program saving
    // at the same time is seen before or after its save, never during it.
    const DirectoryLock lock = lockDataDirectory(files, LockMode::shared);
    try {
        std::optional<Location> location = readLocationText(
            readWholeFile(files, locationFileName, ErrorPosition::locationRead, locationFileLimit));
        if (!location && whyNot) *whyNot = "it ends before its five lines";
        return location;
    } catch (const PlatformFailure& failure) {
        if (whyNot) {
            if (failure.errorCode == ErrorCode::deviceUnavailable ||
                failure.errorCode == ErrorCode::pathFileAccessError)
                *whyNot = "it is not a regular file";
            else if (failure.errorCode == ErrorCode::diskFull)
                *whyNot = "it is longer than " + std::to_string(locationFileLimit / 1024) + " KB";
            else
                *whyNot = failure.cause.empty() ? "it cannot be read" : failure.cause;
        }
        return std::nullopt;
    }
}

}  // namespace quorvale
