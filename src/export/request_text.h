#pragma once
// The texts a front end reads an export request from (the command line's
// options, a --cities file, a query's parameters): ISO
// dates, numbers, and a line that is either a place's name or coordinates.
#include <optional>
#include <string>
#include <string_view>

#include "events/time_zone.h"

namespace quorvale::exporting {

// "2027-05-01": four digits, two, two, and a day the calendar has.
std::optional<events::LocalDate> parseIsoDate(std::string_view text);

// A finite decimal number, the whole text: "41.85", "-87.6", "+3", "1e2".
std::optional<double> parseNumber(std::string_view text);
// A whole number from -999999999 to 999999999.
std::optional<int> parseWholeNumber(std::string_view text);

// One place as typed in a --cities line: "Springfield, IL" names a place of
// the gazetteer, "47.47, -94.88" (two numbers) a point and "47.47, -94.88,
// Lake Bemidji" a point with its name. Blanks around the text and its parts
// are dropped; a blank line or one starting with '#' names nothing. A line
// whose first part is a number and whose second is not is wrong.
struct PlaceText {
    std::string city;  // empty for coordinates, nothing or a wrong line
    bool coordinates = false;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::string name;   // coordinates' name; empty: none given
    std::string wrong;  // a wrong line: what is wrong, for the user
};
std::optional<PlaceText> parsePlaceLine(std::string_view line);

// A text as typed, in quotes, for a refusal: "'Chicag'"; by its first 57
// bytes (never inside a UTF-8 sequence) and "..." when it is longer than 60.
std::string quotedText(std::string_view text);

// The text without blanks, tabs or a carriage return at either end.
std::string_view trimmedText(std::string_view text);

}  // namespace quorvale::exporting
