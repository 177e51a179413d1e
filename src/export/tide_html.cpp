// The tides as a page: the place and its station named in the head, the
// notice and the source, then each day's highs and lows under its tide
// curve, drawn as inline SVG on one scale of height for all the days.
#include <algorithm>
#include <cmath>
#include <limits>

#include "export/html_text.h"
#include "export/local_time_text.h"
#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

// The curve's box: 12 units an hour across (a 25-hour day fits), the
// heights between 4 and 56 down.
constexpr double unitsPerHour = 12;
// A 25-hour day at 12 units an hour is 25 * 12 = 300, so its end falls exactly on the right edge;
// a change to unitsPerHour needs this width to follow.
constexpr double chartWidth = 300;
constexpr double chartTop = 4;
constexpr double chartDepth = 52;
// The heights end at 4 + 52 = 56, which leaves 4 units below, enough for the radius-2 mark of the
// lowest water.
constexpr double chartHeight = 60;

// Maps metres to SVG units, where y grows downwards, hence high - metres: high lands at 4 and low
// at 56. With low 0 and high 2, a height of 1.5 m gives 4 + 52 * 0.5 / 2 = 17. The two ends must
// differ, since y divides by their distance.
struct Scale {
    double low = 0;
    double high = 1;
    double y(double metres) const { return chartTop + chartDepth * (high - metres) / (high - low); }
};

// One scale for every day, so that a spring tide looks bigger than a neap.
Scale scaleOf(const TideDocument& document) {
    // The range starts inside out, so the first height met can set both ends.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const tidedays::TideDay& day : document.days) tidedays::widenToDay(day, low, high);
    // Equal ends would have Scale::y divide by zero, so they are opened by a metre each way: 0.5
    // and 0.5 become -0.5 and 1.5.
    if (!(low < high)) return {low - 1, low + 1};
    return {low, high};
}

// Counts elapsed time from the day's start, not clock time: 6.5 hours in is 23400 s, so 78 units.
double xOf(const tidedays::TideDay& day, double at) {
    return (at - day.start) / 3600 * unitsPerHour;
}

// SVG paints in document order, so the grid goes first, then the curve, and the marks last, on top
// of both.
void writeCurve(std::ostream& out, const TideDocument& document, const tidedays::TideDay& day,
                const Scale& scale) {
    out << "<svg viewBox=\"0 0 " << fixedText(chartWidth, 0) << ' ' << fixedText(chartHeight, 0)
        << "\" role=\"img\"><title>The tide on " << dateText(day.date) << "</title>";
    // The hours, every six.
    for (int hour = 0; hour <= 24; hour += 6) {
        // The lines stand at 0, 72, 144, 216 and 288 whatever the day's length.
        const std::string x = fixedText(hour * unitsPerHour, 1);
        out << "<path class=\"h\" d=\"M" << x << ' ' << fixedText(chartTop, 0) << "V"
            << fixedText(chartTop + chartDepth, 0) << "\"/>";
    }
    // Without a positive step the samples would all share one x, so the curve is left out; the
    // grid and the marks are still drawn.
    if (!day.curve.empty() && document.curveStepSeconds > 0) {
        out << "<path class=\"c\" d=\"";
        for (std::size_t i = 0; i < day.curve.size(); ++i) {
            // Samples carry no times of their own: sample i lies i steps after the day's start, so
            // curveStepSeconds must be the step the curve was made with. At 600 s, sample 6 is an
            // hour in, at x 12.
            const double at = day.start + static_cast<double>(i) * document.curveStepSeconds;
            out << (i == 0 ? "M" : " L") << fixedText(xOf(day, at), 1) << ' '
                << fixedText(scale.y(day.curve[i]), 1);
        }
        out << "\"/>";
    }
    // The marks use each extreme's own instant and height, so they may fall between two samples, a
    // little off the drawn line.
    for (const tides::TideExtreme& extreme : day.extremes) {
        const double at = static_cast<double>(extreme.at);
        out << "<circle class=\"" << (extreme.high ? "hi" : "lo") << "\" cx=\""
            << fixedText(xOf(day, at), 1) << "\" cy=\"" << fixedText(scale.y(extreme.heightM), 1)
            << "\" r=\"2\"/>";
    }
    out << "</svg>";
}

}  // namespace

// Needs station and zone set, as both are dereferenced unchecked.
void writeTideHtml(std::ostream& out, const TideDocument& document) {
    const tides::TideStation& station = *document.station;
    const std::string title = "Tides at " + document.placeName;
    // The styles are inline and pair with the classes writeCurve writes (h, c, hi, lo), so a class
    // renamed there must be renamed here too.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<meta name=\"generator\" content=\"quorvale " << htmlText(document.programVersion)
        << "\">\n<title>" << htmlText(title) << " (" << htmlText(station.name) << ")</title>\n"
        << "<style>body{font-family:sans-serif;max-width:48em;margin:auto;padding:0 1em}"
           "section{margin:1em 0}h2{font-size:1em;margin:0}svg{width:100%;max-width:36em;"
           "display:block}.h{stroke:#ddd;stroke-width:.5}.c{fill:none;stroke:#1565c0;"
           "stroke-width:1.2}.hi{fill:#1565c0}.lo{fill:#8d6e63}.n{font-size:.9em}"
           "ul{list-style:none;padding:0;margin:.2em 0}li{display:inline;margin-right:1.5em}"
           "</style>\n</head>\n<body>\n<header>\n<h1>"
        << htmlText(title)
        << "</h1>\n<p class=\"s\">Station: " << htmlText(tideStationLine(document))
        << "</p>\n<p class=\"n\">" << htmlText(tidedays::tideNotice()) << "</p>\n<p class=\"n\">"
        << htmlText(tideSourceLine(document)) << "</p>\n<p class=\"n\">Times on "
        << htmlText(document.zoneName) << ".</p>\n</header>\n<main>\n";
    // Must come before the loop: the page is streamed, and the first day's curve already depends
    // on the heights of the last.
    const Scale scale = scaleOf(document);
    for (const tidedays::TideDay& day : document.days) {
        out << "<section class=\"d\" id=\"d" << dateText(day.date) << "\">\n<h2>"
            << weekdayText(day.date) << ' ' << dateText(day.date) << "</h2>\n";
        writeCurve(out, document, day, scale);
        out << "\n<ul>";
        for (const tides::TideExtreme& extreme : day.extremes) {
            // The attributes carry the values for programs, the text those for readers: 0.58 m in
            // feet has the data value 1.90 and reads "1.9 ft".
            const LocalClock clock = localClockAt(*document.zone, static_cast<double>(extreme.at));
            out << "<li class=\"" << tideKind(extreme) << "\">" << (extreme.high ? "High" : "Low")
                << " <time datetime=\"" << isoLocalText(clock) << "\">" << clockText(clock)
                << "</time> <data value=\"" << tideHeightData(document, extreme.heightM) << "\">"
                << tideHeightText(document, extreme.heightM) << "</data></li>";
        }
        out << "</ul>\n</section>\n";
    }
    out << "</main>\n</body>\n</html>\n";
}

}  // namespace quorvale::exporting
