#include "export/accurate_day_times.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "core/cp437_fold.h"
#include "events/civil_dates.h"
#include "events/engine_checks.h"
#include "export/accurate_places.h"
#include "export/periods.h"
#include "export/rating.h"
#include "export/zone_names.h"
#include "places/shipped_gazetteer.h"
#include "zones/system_zones.h"
#include "zones/zone_lookup.h"

namespace quorvale::exporting {

struct AccurateTimes {
    std::map<std::string, std::shared_ptr<const events::TimeZone>> zones;
    std::set<std::string> labels;  // the texts the labels given out point into
    // Noon of the last date day was asked for: the clock the label names.
    std::optional<events::UtSeconds> labelledAt;
    // The last place-day computed: a chart asks for its day and its curve.
    struct Computed {
        float latitude = 0;
        float longitude = 0;
        std::string name;
        events::LocalDate date;
        std::optional<PlaceRecord> record;
    };
    std::optional<Computed> last;
};

namespace {

constexpr double secondsPerHour = 3600;
constexpr int firstCurveColumn = 27;
constexpr int lastCurveColumn = 315;
// The label stands at column 10 of the chart's 40 text cells.
constexpr std::size_t labelCells = 31;

std::shared_ptr<const events::TimeZone> zoneOf(AccurateTimes& state, const Location& location) {
    const std::string name(zones::zoneForCoordinates(location.latitude, location.longitude));
    auto& zone = state.zones[name];
    if (!zone) zone = zones::systemTimeZone(name);
    return zone;
}

// The one place of the location on the one date, with the engine's days beside it.
std::optional<PlaceRecord> computeRecord(AccurateTimes& state, const Location& location,
                                         const DateInfo& date) {
    const auto zone = zoneOf(state, location);
    if (!zone) return std::nullopt;
    Request request;
    RequestPlace place{location.name, location.latitude, location.longitude, zone->name()};
    request.from = yearMonthDayOf(date.date);
    request.to = request.from;
    request.places = {place};
    PlaceBuild build = buildAccuratePlace(request, place, zone);
    if (!build.record || build.record->days.size() != 1) return std::nullopt;
    return std::move(build.record);
}

// The same, computed once for the day and the curve of one chart.
const std::optional<PlaceRecord>& recordOf(AccurateTimes& state, const Location& location,
                                           const DateInfo& date) {
    const auto& last = state.last;
    const bool same = last && last->latitude == location.latitude &&
                      last->longitude == location.longitude && last->name == location.name &&
                      last->date == yearMonthDayOf(date.date);
    if (!same)
        state.last = AccurateTimes::Computed{location.latitude, location.longitude, location.name,
                                             yearMonthDayOf(date.date),
                                             computeRecord(state, location, date)};
    return state.last->record;
}

// An event's hours of the local date, on the local clock (which a change of
// offset during the day moves), as the export shows it: at its nearest minute, a quarter
// of a minute into it, so that the table, which writes the minute the hours
// fall in, shows the export's minute. An event in the last half minute of
// the day stays on its date at 23:59, as the export has it.
float eventHours(const events::TimeZone& zone, const events::LocalDay& day, events::UtSeconds at) {
    constexpr double quarterMinute = 15;
    const events::UtSeconds minute = roundToMinuteBefore(at, day.end);
    const double local = minute + quarterMinute + zone.offsetAt(minute).offsetSeconds;
    const double midnight = day.start + zone.offsetAt(day.start).offsetSeconds;
    return static_cast<float>((local - midnight) / secondsPerHour);
}

std::optional<float> firstOf(const events::TimeZone& zone, const events::LocalDay& day,
                             events::EventKind kind) {
    for (const events::Event& event : day.events)
        if (event.kind == kind) return eventHours(zone, day, event.at);
    return std::nullopt;
}

// Daylight time when the offset exceeds the least of the offsets a quarter
// and half a year either side: the zone's standard time.
bool daylightAt(const events::TimeZone& zone, events::UtSeconds at) {
    constexpr double quarter = 91.3 * 86400;
    const int now = zone.offsetAt(at).offsetSeconds;
    int standard = now;
    for (int quarters : {-2, -1, 1, 2})
        standard = std::min(standard, zone.offsetAt(at + quarters * quarter).offsetSeconds);
    return now > standard;
}

// The instant the local clock of the day shows clockSeconds after its
// midnight; none when the clock skips that time (the hour of a change to
// daylight time). Of a time the clock shows twice, the first.
std::optional<events::UtSeconds> instantOfClock(const events::TimeZone& zone,
                                                const events::LocalDay& day, double clockSeconds) {
    const int startOffset = zone.offsetAt(day.start).offsetSeconds;
    const double midnight = day.start + startOffset;  // the local clock's seconds at the start
    events::UtSeconds at = day.start + clockSeconds;
    for (int step = 0; step < 3; ++step)
        at = midnight + clockSeconds - zone.offsetAt(at).offsetSeconds;
    if (at + zone.offsetAt(at).offsetSeconds - midnight != clockSeconds) return std::nullopt;
    // A time shown twice: the earlier instant, while it lies in the day.
    const double earlier = midnight + clockSeconds - startOffset;
    if (earlier < at && earlier >= day.start &&
        earlier + zone.offsetAt(earlier).offsetSeconds - midnight == clockSeconds)
        at = earlier;
    return at;
}

void dayOf(void* self, const Location& location, const DateInfo& date, bool, DayTimes& out) {
    auto& state = *static_cast<AccurateTimes*>(self);
    out = DayTimes{};
    // No overhead at all: the prime times both fall outside the day.
    out.earlierPrime = 25;
    out.laterPrime = 25;
    state.labelledAt.reset();
    const std::optional<PlaceRecord>& record = recordOf(state, location, date);
    if (!record) return;
    const events::TimeZone& zone = *record->zone;
    const events::LocalDay& day = record->days[0].day;
    state.labelledAt = day.start + 12 * secondsPerHour;
    std::vector<float> moonTimes;
    for (const events::Event& event : day.events) {
        if (event.kind == events::EventKind::moonOverhead ||
            event.kind == events::EventKind::moonUnderfoot)
            moonTimes.push_back(eventHours(zone, day, event.at));
        if (event.kind == events::EventKind::moonOverhead && out.overhead.hour == 0 &&
            out.overhead.minutes == 0) {
            const float hours = eventHours(zone, day, event.at);
            out.overhead.hour = std::floor(hours);
            out.overhead.minutes = (hours - std::floor(hours)) * 60;
            out.overhead.daylightInEffect = daylightAt(zone, event.at) ? 1 : 0;
        }
    }
    if (!moonTimes.empty()) out.earlierPrime = moonTimes[0];
    if (moonTimes.size() > 1) out.laterPrime = moonTimes[1];
    out.moonrise = firstOf(zone, day, events::EventKind::moonrise);
    out.moonset = firstOf(zone, day, events::EventKind::moonset);
    out.sunrise = firstOf(zone, day, events::EventKind::sunrise);
    out.sunset = firstOf(zone, day, events::EventKind::sunset);
    out.illuminatedFraction = static_cast<float>(day.moonAtNoon.illuminatedFraction);
    out.phaseName = day.moonAtNoon.name;
}

void chartOf(void* self, const Location& location, const DateInfo& date, const DayTimes&,
             ChartCurve& out) {
    auto& state = *static_cast<AccurateTimes*>(self);
    out.fill(std::numeric_limits<float>::quiet_NaN());
    const std::optional<PlaceRecord>& record = recordOf(state, location, date);
    for (int x = firstCurveColumn; x <= lastCurveColumn; ++x) {
        const std::size_t column = static_cast<std::size_t>(x);
        if (!record) {
            out[column] = 180;
            continue;
        }
        // Each column is five minutes of the local clock; the curve's samples
        // are five minutes of the day from its first instant.
        const DayRecord& day = record->days[0];
        const auto at = instantOfClock(*record->zone, day.day,
                                       (x - firstCurveColumn) * double(ratingStepSeconds));
        if (!at || day.curve.empty()) continue;
        const auto sample = static_cast<std::size_t>(
            std::max(0.0, std::floor((*at - day.day.start) / ratingStepSeconds)));
        out[column] = chartRow(day.curve[std::min(sample, day.curve.size() - 1)]);
    }
}

// Days since 1 January 1900 (day 1) on the engine's calendar.
const long firstDayNumber = events::daysFromCivil(events::dateOf(1900, 1, 1)) - 1;

bool dayOfDate(void*, const events::LocalDate& date, double& dayNumber) {
    if (!date.ok() || date < events::firstServedDate || date > events::lastServedDate) return false;
    dayNumber = static_cast<double>(events::daysFromCivil(date) - firstDayNumber);
    return true;
}

bool dateOfDay(void*, double dayNumber, events::LocalDate& date) {
    if (!(std::fabs(dayNumber) < 1e6)) return false;
    const events::LocalDate local =
        events::civilFromDays(static_cast<long>(std::floor(dayNumber)) + firstDayNumber);
    if (local < events::firstServedDate || local > events::lastServedDate) return false;
    date = local;
    return true;
}

std::vector<PlaceMatch> searchPlaces(void*, std::string_view query, std::size_t room) {
    std::vector<PlaceMatch> found;
    std::string whyNot;
    const places::Gazetteer* gazetteer = places::shippedGazetteer(whyNot);
    if (!gazetteer) return found;
    const places::Found matches = places::findPlaces(*gazetteer, query, room);
    for (const std::vector<places::WorldPlace>* list : {&matches.fits, &matches.beginning}) {
        for (const places::WorldPlace& place : *list) {
            if (found.size() >= room) break;
            found.push_back({foldToCodePage437(places::placeTitle(*gazetteer, place)),
                             static_cast<float>(place.latitudeDeg),
                             static_cast<float>(place.longitudeDeg)});
        }
    }
    return found;
}

// The nearest place of the shipped gazetteer, its distance and the zone.
std::string_view placeOfLocation(void* self, const Location& location) {
    auto& state = *static_cast<AccurateTimes*>(self);
    std::string whyNot;
    const places::Gazetteer* gazetteer = places::shippedGazetteer(whyNot);
    std::string text;
    if (gazetteer) {
        const std::vector<places::NearPlace> near =
            places::nearestPlaces(*gazetteer, location.latitude, location.longitude, 1);
        if (!near.empty())
            text = places::placeTitle(*gazetteer, near.front().place) + ", " +
                   std::to_string(std::lround(near.front().distanceKm)) + " km";
    }
    const std::string zone(zones::zoneForCoordinates(location.latitude, location.longitude));
    if (!zone.empty()) text += (text.empty() ? "" : "; ") + zone;
    return *state.labels.insert(foldToCodePage437(text)).first;
}

std::string_view zoneLabelOf(void* self, const Location& location, const DayTimes&) {
    auto& state = *static_cast<AccurateTimes*>(self);
    const auto zone = zoneOf(state, location);
    if (!zone || !state.labelledAt) return {};
    const events::UtSeconds at = *state.labelledAt;
    return *state.labels
                .insert(zoneLabelText(zone->name(), daylightAt(*zone, at),
                                      zone->offsetAt(at).abbreviation, labelCells))
                .first;
}

}  // namespace

namespace {

struct Knot {
    double score;
    double row;
};

// Each label's lowest score on the line its word stands at.
std::array<Knot, 5> chartKnots() {
    return {{{0, 180},
             {labelThreshold(RatingLabel::good), 120},
             {labelThreshold(RatingLabel::veryGood), 90},
             {labelThreshold(RatingLabel::excellent), 60},
             {1, 30}}};
}

}  // namespace

float chartRow(double score) {
    const std::array<Knot, 5> knots = chartKnots();
    score = std::clamp(score, 0.0, 1.0);
    std::size_t i = 1;
    while (i + 1 < knots.size() && score > knots[i].score) ++i;
    const Knot& low = knots[i - 1];
    const Knot& high = knots[i];
    return static_cast<float>(low.row + (score - low.score) / (high.score - low.score) *
                                            (high.row - low.row));
}

double chartScore(float row) {
    const std::array<Knot, 5> knots = chartKnots();
    const double y = std::clamp(double(row), 30.0, 180.0);
    std::size_t i = 1;
    while (i + 1 < knots.size() && y < knots[i].row) ++i;
    const Knot& low = knots[i - 1];
    const Knot& high = knots[i];
    return low.score + (y - low.row) / (high.row - low.row) * (high.score - low.score);
}

AccurateTimesSource accurateTimesSource() {
    AccurateTimesSource made;
    made.state = std::make_shared<AccurateTimes>();
    made.source.self = made.state.get();
    made.source.day = dayOf;
    made.source.chart = chartOf;
    made.source.zoneLabel = zoneLabelOf;
    made.source.placeOf = placeOfLocation;
    made.source.searchPlaces = searchPlaces;
    made.source.dayOfDate = dayOfDate;
    made.source.dateOfDay = dateOfDay;
    made.source.mark = "ACCURATE";
    return made;
}

}  // namespace quorvale::exporting
