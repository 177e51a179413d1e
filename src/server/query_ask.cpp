/*
 * Turns a parsed query into a typed export ask, or into one line telling the user what to change.
 * askOfQuery runs askOf, which checks the names first and then reads the parameters through small
 * helpers; the first mistake found is thrown as a Mistake and caught in askOfQuery, so callers see
 * a result and no exception of that type. parameterNameOf works the other way: handed to the
 * export's planning, it gives a field the word the query uses, so refusals from both stages speak
 * alike.
 */
#include "server/query_ask.h"

#include <algorithm>

#include "export/request_text.h"

namespace quorvale::server {

namespace {

using exporting::Field;

// Not derived from std::exception, so a handler for that type would not catch it; askOfQuery is
// the place that does.
struct Mistake {
    std::string line;
};

[[noreturn]] void refuse(std::string line) { throw Mistake{std::move(line)}; }

std::string quoted(const std::string& text) { return exporting::quotedText(text); }

// Leaves out the last four of knownParameters, which checkNames refuses: 16 names less 4 gives 12.
// A supported name added to the array must go before that tail, or it will be missing from this
// list.
std::string knownList() {
    std::string list;
    for (std::size_t i = 0; i < std::size(knownParameters) - 4; ++i)
        list += (i == 0 ? "" : ", ") + std::string(knownParameters[i]);
    return list;
}

void checkNames(const Query& query) {
    for (std::size_t i = 0; i < query.size(); ++i) {
        const std::string& name = query[i].name;
        if (std::find(std::begin(knownParameters), std::end(knownParameters), name) ==
            std::end(knownParameters))
            refuse("unknown parameter " + quoted(name) + "; the parameters are " + knownList());
        // Later lookups through parameterOf return the first match, so a second value would be
        // dropped unnoticed without this check.
        for (std::size_t j = 0; j < i; ++j)
            if (query[j].name == name) refuse(name + " is given twice; give it once");
    }
    // Tests presence, not value, so a bare "month=" is refused too.
    for (const char* later : {"month", "periods", "min_rating", "sun_up_only"})
        if (parameterOf(query, later)) refuse(std::string(later) + " is not supported yet");
}

std::string valueOf(const Query& query, std::string_view name) {
    const std::string* value = parameterOf(query, name);
    return value ? *value : std::string{};
}

double degreesOf(const char* name, const std::string& text, const char* example) {
    const auto degrees = exporting::parseNumber(text);
    if (!degrees)
        refuse(std::string(name) + " must be a number of degrees such as " + example + ", not " +
               quoted(text));
    return *degrees;
}

// Nothing given yields no value and a text that does not parse is refused, so an empty result
// means the parameter was absent. dateOf keeps the same rule.
std::optional<int> minutesOf(const char* name, const Query& query) {
    const std::string* text = parameterOf(query, name);
    if (!text) return std::nullopt;
    const auto minutes = exporting::parseWholeNumber(*text);
    if (!minutes)
        refuse(std::string(name) + " must be " + exporting::periodMinutesRule() + ", not " +
               quoted(*text));
    return minutes;
}

std::optional<events::LocalDate> dateOf(const char* name, const Query& query) {
    const std::string* text = parameterOf(query, name);
    if (!text) return std::nullopt;
    const auto date = exporting::parseIsoDate(*text);
    if (!date)
        refuse(std::string(name) + " " + quoted(*text) +
               " is not a date: give year-month-day as in 2027-05-01 (a day the month has)");
    return date;
}

exporting::ExportAsk askOf(const Query& query, exporting::Format format) {
    // Must come first: the reads below rely on a name occurring once. tides and units pass it but
    // are not read here; tidesAskedOf gets the same query for them.
    checkNames(query);
    exporting::ExportAsk ask;
    ask.format = format;
    if (const std::string* method = parameterOf(query, "method")) {
        if (*method == "accurate")
            ask.method = exporting::Method::accurate;
        else if (*method == "classic")
            ask.method = exporting::Method::classic;
        else
            refuse("method must be accurate or classic, not " + quoted(*method));
    }
    const std::string* city = parameterOf(query, "city");
    const std::string* lat = parameterOf(query, "lat");
    const std::string* lon = parameterOf(query, "lon");
    // The pointers show presence, so "city=&lat=1" also counts as both ways.
    if (city && (lat || lon)) refuse("give the place one way: city, or lat with lon");
    if (city) {
        exporting::PlaceAsk named;
        named.city = *city;
        ask.places.push_back(named);
    } else if (lat || lon) {
        if (!lat || !lon)
            refuse("lat and lon go together: give both, such as lat=41.85&lon=-87.65");
        exporting::PlaceAsk point;
        point.by = exporting::PlaceAsk::By::point;
        point.latitudeDeg = degreesOf("lat", *lat, "41.85");
        point.longitudeDeg = degreesOf("lon", *lon, "-87.65");
        ask.places.push_back(point);
    } else {
        refuse("name a place: city=NAME, or lat=DEG&lon=DEG");
    }
    ask.zone = valueOf(query, "tz");
    ask.majorMinutes = minutesOf("major_minutes", query);
    ask.minorMinutes = minutesOf("minor_minutes", query);
    ask.from = dateOf("from", query);
    ask.to = dateOf("to", query);
    if (const std::string* days = parameterOf(query, "days")) {
        const auto count = exporting::parseWholeNumber(*days);
        // count is tested before it is read, so a text that is no number ends here too. With the
        // limit at 366, days=0 and days=367 are refused and days=366 passes.
        if (!count || *count < 1 || *count > mostRequestDays)
            refuse("days must be a whole number of days from 1 to " +
                   std::to_string(mostRequestDays) + ", not " + quoted(*days));
        ask.days = count;
    }
    return ask;
}

}  // namespace

QueryAsk askOfQuery(const Query& query, exporting::Format format) {
    QueryAsk result;
    try {
        // result.ask is assigned after askOf has returned, so a throw leaves it empty and exactly
        // one of ask and error is filled.
        result.ask = askOf(query, format);
    } catch (const Mistake& mistake) {
        result.error = mistake.line;
    }
    return result;
}

std::string_view parameterNameOf(Field field) {
    switch (field) {
        case Field::places:
        case Field::city:
        case Field::cities:
        case Field::here:
            return "city";
        case Field::latitude:
            return "lat";
        case Field::longitude:
            return "lon";
        case Field::zone:
            return "tz";
        case Field::name:
            return "name";
        case Field::from:
            return "from";
        case Field::to:
            return "to";
        case Field::days:
            return "days";
        case Field::method:
            return "method";
        // The format comes from the route, not from a parameter, so the word names the path.
        case Field::format:
            return "the path";
        case Field::rows:
            return "rows";
        case Field::daylight:
            return "daylight";
        case Field::majorMinutes:
            return "major_minutes";
        case Field::minorMinutes:
            return "minor_minutes";
        case Field::elevation:
            return "elevation";
        case Field::heightAboveHorizon:
            return "height_above_horizon";
        case Field::seconds:
            return "seconds";
        case Field::output:
            return "output";
        case Field::jobs:
            return "jobs";
        case Field::weekend:
            return "weekend";
        case Field::month:
            return "month";
        case Field::clock:
            return "clock";
        case Field::periods:
            return "periods";
        case Field::sunUpOnly:
            return "sun_up_only";
        case Field::leastRating:
            return "min_rating";
        case Field::remind:
            return "remind";
        case Field::columns:
            return "columns";
    }
    // Reached for a value that is none of the enumerators; with no default in the switch,
    // compilers can warn when a new Field has no case.
    return "city";
}

}  // namespace quorvale::server
