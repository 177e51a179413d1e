#pragma once
// An export asked for in typed values, planned into a request: the places
// resolved (the gazetteer, coordinates, a location), their clocks found, the
// days, the method and the format; or the one refusal that says what is
// wrong and what would be right. Any front end fills an ExportAsk (the
// command line from its options, a server from a query) and names the fields
// in its refusals as its users know them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/time_zone.h"
#include "export/export_types.h"
#include "export/spoken_dates.h"
#include "places/places.h"

namespace quorvale::exporting {

// The fields of a request, for the refusal that names one.
enum class Field {
    places,
    city,
    cities,
    latitude,
    longitude,
    here,
    zone,
    name,
    from,
    to,
    days,
    method,
    format,
    rows,
    daylight,
    majorMinutes,
    minorMinutes,
    elevation,
    heightAboveHorizon,
    seconds,
    output,
    jobs,
    weekend,
    month,
    clock,
    periods,
    sunUpOnly,
    leastRating,
    remind,
    columns
};

// How a front end calls a field in its words: "--lat" on the command line.
using FieldNames = std::string_view (*)(Field field);

// One place asked for.
struct PlaceAsk {
    enum class By { city, point, location };
    By by = By::city;
    std::string city;  // By::city: a name as typed, "Springfield, IL"
    // By::point and By::location: degrees, north and east positive.
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::string name{};     // By::location and By::point: its name, UTF-8 (a point's may be empty)
    bool daylight = false;  // By::location: whether it keeps daylight time
    // Where the place was asked, leading its refusals ("places.txt line 3");
    // empty for a place of the field itself.
    std::string origin{};
    // Set where the front end found the text naming no place: why, as its
    // refusal (or, under skipBadPlaces, its skipping) says.
    std::string wrong{};
};

struct ExportAsk {
    std::vector<PlaceAsk> places;  // in the order given; all of one By
    std::string zone;              // an IANA zone for every place; empty: each place's own
    std::string name;              // the name of the one place in the output; empty: its own
    std::optional<events::LocalDate> from;  // none: today on the first place's clock
    std::optional<events::LocalDate> to;    // the last day, or:
    std::optional<int> days;                // the number of days (7 when neither)
    Method method = Method::accurate;
    Format format = Format::table;
    std::optional<Rows> rows;          // for CSV only
    std::optional<bool> daylight;      // the classic clock's; none: a location's own, else no
    std::optional<int> majorMinutes;   // 1 .. 1440; none: 120
    std::optional<int> minorMinutes;   // 1 .. 1440; none: 60
    std::optional<double> elevationM;  // accurate method only
    std::optional<double> heightAboveHorizonM;  // accurate method only: the sea horizon's dip
    bool seconds = false;                       // CSV's times to the second
    std::string output;       // a file's path; empty for the front end's own stream
    std::optional<int> jobs;  // workers, 1 .. mostJobs; none: the CPUs the process may use
    // A place asked where its origin is set (a line of a file) that is
    // refused is skipped instead and said in ExportPlan::skipped.
    bool skipBadPlaces = false;
    // Days as people say them, read on the first place's clock at the
    // setting's now: the first day as a word, in place of from; the
    // weekend (its Saturday and Sunday, see weekendSaturday); a whole month.
    // The weekend and the month each set both ends, so neither goes with
    // from, to, days or the other.
    std::optional<DayWord> fromWord;
    bool weekend = false;
    std::optional<YearMonth> month;
    HourClock clock = HourClock::h24;
    // The periods written (every format); none: all of them.
    std::optional<PeriodChoice> periods{};
    bool sunUpOnly = false;                    // only periods that overlap daylight
    std::optional<RatingLabel> leastRating{};  // only the periods of days rated this or better
    std::optional<int> remindMinutes{};        // calendar only: 0 .. mostRemindMinutes
    std::optional<TableColumns> columns{};     // table only; none: the windows
};

// What the planning reads beside the request.
struct PlanSetting {
    events::UtSeconds now = 0;  // for the default first day and the days said in words
    // The gazetteer, read when first wanted; null when it cannot be read
    // (whyNot says why). Not called when no place is asked by name.
    const places::Gazetteer* (*gazetteer)(std::string& whyNot) = nullptr;
    FieldNames names = nullptr;  // null: the command line's ("--lat")
};

struct ExportPlan {
    Request request;
    // The clock of each place of the request, in its order (the accurate
    // method; the classic method makes its own clock).
    std::vector<std::shared_ptr<const events::TimeZone>> zones;
    // For the user beside the output: which place was taken where a name fits several.
    std::vector<std::string> notes;
    std::size_t jobs = 0;  // workers for the places; 0: the CPUs the process may use
    // Under skipBadPlaces, the places skipped, each its refusal's line
    // ("places.txt line 4: no place ..."), in the order asked.
    std::vector<std::string> skipped;
    // With tides asked for: each place's station, in the request's order
    // (none for a place without one); empty when tides are not asked.
    std::vector<std::optional<PlaceTides>> tides{};
};

struct Refusal {
    Field field = Field::places;  // the field at fault
    std::string line;             // one line for the user, without the program's name
};

struct Planning {
    std::optional<ExportPlan> plan;
    Refusal refusal;  // when there is no plan
};

// The plan of what ask asks, or why there is none. Never throws for the
// user's input.
Planning planExport(const ExportAsk& ask, const PlanSetting& setting);

// The longest span of days one run computes: 100 years.
inline constexpr int mostDays = 36525;
// The widths a period may have, in minutes: the days beside the wanted ones
// lend their periods, which is exact while a period is shorter than two days.
inline constexpr int leastPeriodMinutes = 1;
inline constexpr int mostPeriodMinutes = 1440;
// "a whole number of minutes from 1 to 1440", "metres from -1000 to 10000":
// what a width or an elevation must be, in words.
std::string periodMinutesRule();
// The most workers one run starts, and "a whole number from 1 to 1024".
inline constexpr int mostJobs = 1024;
std::string jobsRule();
std::string elevationRule();
std::string heightAboveHorizonRule();  // "metres from 0 to 10000"

// The longest a calendar's alarm may come before its period: a day, and
// "a whole number of minutes from 0 to 1440".
inline constexpr int mostRemindMinutes = 1440;
std::string remindMinutesRule();

// The command line's name of a field: "--lat".
std::string_view optionNameOf(Field field);

}  // namespace quorvale::exporting
