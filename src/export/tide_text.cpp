// What the tide writers share: the heights, the station and its source as
// every format names them, and the choice of writer.
#include <cmath>

#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

// A new Format value needs its own case here: one without a case falls out of the switch and
// writes nothing.
void writeTides(std::ostream& out, Format format, const TideDocument& document) {
    switch (format) {
        case Format::table:
            return writeTideTable(out, document);
        case Format::csv:
            return writeTideCsv(out, document);
        case Format::json:
            return writeTideJson(out, document);
        case Format::ics:
            return writeTideIcs(out, document);
        case Format::html:
            return writeTideHtml(out, document);
    }
}

namespace {

// The sign is tested on the rounded text, not on the value: to one decimal -0.04 becomes "-0.0"
// and is redone as "0.0", while -0.06 stays "-0.1".
std::string heightText(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    // No "-0.0": a height that rounds to nothing is 0.
    if (std::stod(text) == 0) text = fixedText(0, decimals);
    return text;
}

}  // namespace

// Converts first and rounds once, so no error is carried from rounded metres: 0.58 m is 1.903 ft
// and gives "1.9 ft".
std::string tideHeightText(const TideDocument& document, double metres, bool withUnit) {
    const bool feet = document.unit == tidedays::HeightUnit::feet;
    std::string text = heightText(tidedays::heightIn(document.unit, metres), feet ? 1 : 2);
    if (withUnit) text += " " + std::string(tidedays::unitSymbol(document.unit));
    return text;
}

// A bare number with one decimal more than the reader's text, "1.90" or "0.580" for 0.58 m; the
// caller must name the unit elsewhere, as the CSV does in its unit column.
std::string tideHeightData(const TideDocument& document, double metres) {
    const bool feet = document.unit == tidedays::HeightUnit::feet;
    return heightText(tidedays::heightIn(document.unit, metres), feet ? 2 : 3);
}

// These words are output values as well as text: the CSV's tide column, the JSON's "tide" and the
// class of the page's list items.
std::string_view tideKind(const tides::TideExtreme& extreme) {
    return extreme.high ? "high" : "low";
}

// The distance is rounded to whole kilometres before the choice: 0.4 km gives 0 and reads "at the
// place", 0.5 km gives 1 and is named with its bearing. The line has no closing full stop, so
// callers add their own.
std::string tideStationLine(const TideDocument& document) {
    const tides::TideStation& station = *document.station;
    const long km = std::lround(document.near.distanceKm);
    const std::string where =
        km < 1
            ? "at the place"
            : std::to_string(km) + " km " +
                  std::string(tidedays::compassPoint(document.near.bearingDeg)) + " of the place";
    return station.name + " (" + station.id + "), " + where + "; heights in " +
           std::string(tidedays::unitSymbol(document.unit)) + " above " + station.datum;
}

// Closes its own sentence; the attribution follows as it stands, and an empty one leaves no
// trailing space.
std::string tideSourceLine(const TideDocument& document) {
    const tides::TideStation& station = *document.station;
    std::string line = "Source: " + station.source + "; licence: " + station.licence + ".";
    if (!station.attribution.empty()) line += " " + station.attribution;
    return line;
}

}  // namespace quorvale::exporting
