// The tides on the export's page: the notice and the stations in the head,
// and under each day's rating curve the day's tide curve, drawn as inline
// SVG on the place's one scale of height, with its highs and lows marked
// and listed.
#include <algorithm>
#include <cmath>

#include "export/html_text.h"
#include "export/local_time_text.h"
#include "export/tides_beside_days.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

// The chart's box lines up with the rating chart above it: the day starts
// 26 units in and an hour is 12 units across (a 25-hour day runs a little
// further); the water lies between 4 and 48 down, the hours below it.
constexpr double left = 26;
constexpr double unitsPerHour = 12;
constexpr double top = 4;
constexpr double depth = 44;
constexpr double height = 60;
constexpr double leastWidth = 322;

std::string units(double value) {
    std::string text = fixedText(value, 1);
    if (text == "-0.0") text = "0.0";
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    return text;
}

// A length in tenths of a unit as the shortest text: 12, 12.5, -0.5.
std::string tenths(long value) {
    std::string text = value < 0 ? "-" : "";
    const long magnitude = std::labs(value);
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

}  // namespace

std::string tidePageStyle(const DocumentInfo& info) {
    if (info.tideStations.empty()) return {};
    return "\n.tc{margin:.2rem 0 .1rem}.tg{stroke:#ccc;stroke-width:.5}"
           ".tk{fill:none;stroke:#1565c0;stroke-width:1.3;stroke-linejoin:round}"
           ".tw{fill:#1565c0;fill-opacity:.12}.th{fill:#1565c0}.tl{fill:#8d6e63}"
           ".tx{list-style:none;padding:0;margin:0 0 .2rem;font-size:.9em}"
           ".tx li{display:inline;margin-right:1.2em}.tn{font-size:.9em}";
}

std::string tidePageNote(const DocumentInfo& info) {
    if (info.tideStations.empty()) return {};
    std::string text = "<p class=\"tn\">" + htmlText(tidedays::tideNotice()) + "</p>";
    for (const std::string& line : info.tideStations)
        text += "<p class=\"tn ts\">Tides of " + htmlText(line) + "</p>";
    return text;
}

void writeDayTideChart(std::ostream& out, const PlaceRecord& place, const DayRecord& record,
                       HourClock clockHours) {
    if (!place.tides || !record.tides) return;
    const PlaceTides& tides = *place.tides;
    const tidedays::TideDay& day = record.tides->day;
    const TideDocument document = tideDocumentOf(place);
    const double hours = (day.end - day.start) / 3600;
    const double width = std::max(leastWidth, left + hours * unitsPerHour + 8);
    const auto x = [&](double at) { return left + (at - day.start) / 3600 * unitsPerHour; };
    const double span = tides.highM - tides.lowM;
    const auto y = [&](double metres) { return top + depth * (tides.highM - metres) / span; };
    out << "<svg class=\"tc\" viewBox=\"0 0 " << units(width) << ' ' << units(height)
        << "\" role=\"img\"><title>The tide at " << htmlText(tides.station->name) << " on "
        << dateText(day.date) << "</title>";
    for (int hour = 0; hour <= 24; hour += 6) {
        const double at = left + hour * unitsPerHour;
        out << "<path class=\"tg\" d=\"M" << units(at) << ' ' << units(top) << "V"
            << units(top + depth) << "\"/><text x=\"" << units(at) << "\" y=\"" << units(height - 2)
            << "\" text-anchor=\"middle\" class=\"b\">" << hour << "</text>";
    }
    // The scale's ends in the place's unit, at the left.
    out << "<text x=\"" << units(left - 2) << "\" y=\"" << units(top + 7)
        << "\" text-anchor=\"end\" class=\"b\">" << htmlText(tideHeightText(document, tides.highM))
        << "</text><text x=\"" << units(left - 2) << "\" y=\"" << units(top + depth)
        << "\" text-anchor=\"end\" class=\"b\">" << htmlText(tideHeightText(document, tides.lowM))
        << "</text>";
    if (!day.curve.empty()) {
        // In tenths of a unit, each point from the one before (the step is
        // the same across): the page holds a month of curves without
        // growing much. The steps are of the rounded points, so none drifts.
        std::string path;
        long xBefore = 0, yBefore = 0;
        for (std::size_t i = 0; i < day.curve.size(); ++i) {
            const double at = day.start + static_cast<double>(i) * pageTideStepSeconds;
            const long xNow = std::lround(x(at) * 10), yNow = std::lround(y(day.curve[i]) * 10);
            path += i == 0 ? "M" + tenths(xNow) + " " + tenths(yNow)
                           : (i == 1 ? "l" : " ") + tenths(xNow - xBefore) + " " +
                                 tenths(yNow - yBefore);
            xBefore = xNow;
            yBefore = yNow;
        }
        out << "<path class=\"tw\" d=\"" << path << "V" << units(top + depth) << "H" << units(left)
            << "Z\"/><path class=\"tk\" d=\"" << path << "\"/>";
    }
    for (const tides::TideExtreme& extreme : day.extremes) {
        const double at = static_cast<double>(extreme.at);
        out << "<circle class=\"" << (extreme.high ? "th" : "tl") << "\" cx=\"" << units(x(at))
            << "\" cy=\"" << units(y(extreme.heightM)) << "\" r=\"2.2\"/>";
    }
    out << "</svg><ul class=\"tx\">";
    for (const tides::TideExtreme& extreme : day.extremes) {
        const LocalClock clock = localClockAt(*place.zone, static_cast<double>(extreme.at));
        out << "<li class=\"" << tideKind(extreme) << "\">" << (extreme.high ? "High" : "Low")
            << " <time datetime=\"" << isoLocalText(clock) << "\">" << clockText(clock, clockHours)
            << "</time> <data value=\"" << tideHeightData(document, extreme.heightM) << "\">"
            << htmlText(tideHeightText(document, extreme.heightM)) << "</data></li>";
    }
    out << "</ul>";
}

}  // namespace quorvale::exporting
