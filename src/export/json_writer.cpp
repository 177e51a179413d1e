#include "export/json_writer.h"

#include <any>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "export/json_numbers.h"
#include "export/local_time_text.h"
#include "export/period_filter.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

// Keys in the order the man page gives them.
using json = nlohmann::ordered_json;

// An instant to the second, on the place's clock and in UTC.
json iso(const PlaceRecord& place, events::UtSeconds at) {
    const LocalClock clock = localClockAt(*place.zone, at, 1);
    return {{"local", isoLocalSecondsText(clock)}, {"utc", isoUtcText(clock)}};
}

json eventsOf(const PlaceRecord& place, const events::LocalDay& day) {
    using events::EventKind;
    json result = json::object();
    // The order of this list is the order of the keys in the output. A kind with no times that day
    // still gets its key, with an empty array.
    for (EventKind kind :
         {EventKind::moonOverhead, EventKind::moonUnderfoot, EventKind::moonrise,
          EventKind::moonset, EventKind::sunrise, EventKind::sunset, EventKind::solarNoon}) {
        json times = json::array();
        for (events::UtSeconds at : timesOf(day, kind)) times.push_back(iso(place, at));
        result[std::string(eventKey(kind))] = std::move(times);
    }
    return result;
}

// Gives null for an ordinary day, and a name only when the state lasts all day.
json allDay(events::AllDay value) {
    return value == events::AllDay::no ? json(nullptr) : json(std::string(allDayName(value)));
}

json dayOf(const PlaceRecord& place, const DayRecord& record) {
    const events::LocalDay& day = record.day;
    json result = {
        {"date", dateText(day.date)}, {"weekday", std::string(weekdayText(day.date))},
        {"skipped", day.skipped},     {"start", iso(place, day.start)},
        {"end", iso(place, day.end)},
    };
    if (day.skipped) {
        // A date the clock never showed: its keys, empty.
        result["events"] = eventsOf(place, day);
        result["sun_all_day"] = nullptr;
        result["moon_all_day"] = nullptr;
        result["moon"] = nullptr;
        result["phases"] = json::array();
        result["periods"] = json::array();
        result["rating"] = nullptr;
        return result;
    }
    if (record.classic) {
        result["classic"] = {{"overhead", record.classic->overheadText},
                             {"underfoot", record.classic->underfootText},
                             {"zone_label", record.classic->zoneLabel}};
        result["events"] = json::object();
        result["sun_all_day"] = nullptr;
        result["moon_all_day"] = nullptr;
        result["moon"] = nullptr;
        result["phases"] = json::array();
    } else {
        result["events"] = eventsOf(place, day);
        result["sun_all_day"] = allDay(day.sun);
        result["moon_all_day"] = allDay(day.moon);
        result["moon"] = {{"illumination", jsonRounded(day.moonAtNoon.illuminatedFraction, 4)},
                          {"phase", day.moonAtNoon.name},
                          {"age_days", jsonRounded(day.moonAtNoon.ageDays, 3)},
                          {"phase_angle_deg", jsonRounded(day.moonAtNoon.phaseAngleDeg, 2)}};
        json phases = json::array();
        for (const events::PhaseEvent& phase : day.phases) {
            phases.push_back(
                {{"phase", std::string(phaseEventName(phase.kind))}, {"at", iso(place, phase.at)}});
        }
        result["phases"] = std::move(phases);
    }
    json periods = json::array();
    for (const Period& period : record.periods) {
        periods.push_back({{"kind", std::string(periodKindName(period.kind))},
                           {"event", std::string(eventName(period.event))},
                           {"start", iso(place, period.start)},
                           {"peak", iso(place, period.peak)},
                           {"end", iso(place, period.end)},
                           {"near_sun", period.nearSun}});
    }
    result["periods"] = std::move(periods);
    result["rating"] = {{"score", jsonRounded(record.rating.score, scoreDecimals)},
                        {"peak", jsonRounded(record.rating.peak, 3)},
                        {"area_hours", jsonRounded(record.rating.areaHours, 3)},
                        {"label", std::string(labelText(record.rating.label))}};
    return result;
}

// Which periods the places keep: every day's rating is of all its periods.
json filtersOf(const PeriodFilter& filter) {
    return {{"periods", std::string(periodChoiceName(filter.periods))},
            {"sun_up_only", filter.sunUpOnly},
            {"min_rating", filter.leastRating ? json(std::string(labelText(*filter.leastRating)))
                                              : json(nullptr)}};
}

}  // namespace

void beginJson(std::ostream& out, const DocumentInfo& info) {
    // The head by hand, so that the places can follow one at a time.
    const json head = {{"method", std::string(methodName(info.method))},
                       {"tzdata", info.tzdataVersion},
                       {"program", "quorvale " + info.programVersion},
                       {"major_minutes", info.majorMinutes},
                       {"minor_minutes", info.minorMinutes},
                       {"rating_rule", std::string(ratingRuleOf(info.method))},
                       {"filters", filtersOf(info.filter)}};
    out << "{\n";
    for (auto item = head.begin(); item != head.end(); ++item) {
        out << "  " << json(item.key()).dump() << ": "
            << item.value().dump(-1, ' ', false, json::error_handler_t::replace) << ",\n";
    }
    out << "  \"places\": [";
}

namespace {

// A value as the document writes it. A name that is not UTF-8 (a location
// typed on the classic screens) gets U+FFFD for its odd bytes rather than
// stopping the document.
std::string dumped(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

// The text with margin blanks before each of its lines.
std::string indented(const std::string& text, std::size_t margin) {
    std::string result(margin, ' ');
    for (char c : text) {
        result += c;
        if (c == '\n') result.append(margin, ' ');
    }
    return result;
}

}  // namespace

// A place is an object of the list of places: its facts, then its days,
// written as they come.
void jsonPlaceBegin(PlaceWriting& w) {
    const PlaceRecord& place = w.place;
    json facts = {{"name", place.name},
                  {"latitude", place.latitudeDeg},
                  {"longitude", place.longitudeDeg},
                  {"elevation_m", place.elevationM},
                  {"height_above_horizon_m", place.heightAboveHorizonM},
                  {"zone", place.zoneName}};
    // The other places its typed name fits, where one is nearly as populous.
    if (!place.alternatives.empty()) {
        json alternatives = json::array();
        for (const PlaceAlternative& other : place.alternatives)
            alternatives.push_back({{"name", other.name},
                                    {"latitude", other.latitudeDeg},
                                    {"longitude", other.longitudeDeg},
                                    {"population", other.population}});
        facts["alternatives"] = std::move(alternatives);
    }
    // The station of the tides beside the days, when the place has one.
    if (place.tides) facts["tides"] = placeTidesJson(place);
    w.out << (w.index == 0 ? "\n" : ",\n") << "    {";
    for (auto item = facts.begin(); item != facts.end(); ++item)
        w.out << "\n      " << json(item.key()).dump() << ": " << dumped(item.value(), 2) << ',';
    w.out << "\n      \"days\": [";
    w.held = false;  // whether a day has been written
}

void jsonDay(PlaceWriting& w, const DayRecord& record) {
    bool& anyDay = std::any_cast<bool&>(w.held);
    json day = dayOf(w.place, record);
    // The day's highs and lows, when its place has a station.
    if (w.place.tides) day["tides"] = dayTidesJson(w.place, record);
    w.out << (anyDay ? ",\n" : "\n") << indented(dumped(day, 2), 8);
    anyDay = true;
}

void jsonPlaceEnd(PlaceWriting& w) {
    w.out << (std::any_cast<bool>(w.held) ? "\n      ]" : "]") << "\n    }";
}

// With no places written, the array holds only white space and is still valid JSON.
void endJson(std::ostream& out, const DocumentInfo&) { out << "\n  ]\n}\n"; }

}  // namespace quorvale::exporting
