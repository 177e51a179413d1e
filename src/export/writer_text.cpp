#include "export/writer_text.h"

#include <cstdio>

namespace quorvale::exporting {

std::string_view eventName(events::EventKind kind) {
    switch (kind) {
        case events::EventKind::moonOverhead:
            return "moon overhead";
        case events::EventKind::moonUnderfoot:
            return "moon underfoot";
        case events::EventKind::moonrise:
            return "moonrise";
        case events::EventKind::moonset:
            return "moonset";
        case events::EventKind::sunrise:
            return "sunrise";
        case events::EventKind::sunset:
            return "sunset";
        case events::EventKind::solarNoon:
            return "solar noon";
    }
    return "";
}

std::string_view eventKey(events::EventKind kind) {
    switch (kind) {
        case events::EventKind::moonOverhead:
            return "moon_overhead";
        case events::EventKind::moonUnderfoot:
            return "moon_underfoot";
        case events::EventKind::moonrise:
            return "moonrise";
        case events::EventKind::moonset:
            return "moonset";
        case events::EventKind::sunrise:
            return "sunrise";
        case events::EventKind::sunset:
            return "sunset";
        case events::EventKind::solarNoon:
            return "solar_noon";
    }
    return "";
}

std::string_view periodKindName(PeriodKind kind) {
    return kind == PeriodKind::major ? "major" : "minor";
}

std::string_view phaseEventName(events::PhaseKind kind) {
    switch (kind) {
        case events::PhaseKind::newMoon:
            return "new moon";
        case events::PhaseKind::firstQuarter:
            return "first quarter";
        case events::PhaseKind::fullMoon:
            return "full moon";
        case events::PhaseKind::lastQuarter:
            return "last quarter";
    }
    return "";
}

std::string_view methodName(Method method) {
    return method == Method::accurate ? "accurate" : "classic";
}

std::string_view allDayName(events::AllDay allDay) {
    switch (allDay) {
        case events::AllDay::up:
            return "up";
        case events::AllDay::down:
            return "down";
        case events::AllDay::no:
            break;
    }
    return "";
}

std::string periodSummary(const Period& period) {
    return std::string(period.kind == PeriodKind::major ? "Major" : "Minor") +
           " period: " + std::string(eventName(period.event));
}

std::vector<events::UtSeconds> timesOf(const events::LocalDay& day, events::EventKind kind) {
    std::vector<events::UtSeconds> times;
    for (const events::Event& event : day.events) {
        if (event.kind == kind) times.push_back(event.at);
    }
    return times;
}

std::string fixedText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // "-0.0000" reads as a sign that is not there.
    std::string result(text);
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-') {
        result.erase(0, 1);
    }
    return result;
}

}  // namespace quorvale::exporting
