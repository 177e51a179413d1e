#pragma once
// The records of the export command: the request read from the command
// line, and the places and days that the engine (or the classic method)
// makes of it and that the writers turn into a table, CSV, JSON or a
// calendar. The writers see only these records, never the engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/local_days.h"
#include "events/time_zone.h"
#include "export/place_tides.h"

namespace quorvale::exporting {

enum class Method { accurate, classic };
enum class Format { table, csv, json, ics, html };
enum class Rows { days, periods };  // a CSV row a day, or a row a period
enum class HourClock { h24, h12 };  // times read 17:05, or 5:05 PM

// One place asked for, already resolved from --city, --lat/--lon or --here.
// Another place a typed name fits, nearly as populous as the one taken.
struct PlaceAlternative {
    std::string name;  // "Geneva, IL, US"
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::int64_t population = 0;
};

struct RequestPlace {
    std::string name;  // "Chicago, IL, US", "12 km NE of Bemidji, MN, US", or the location's name
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::string zone;  // IANA zone for the accurate method: "America/Chicago"
    // The places of at least a tenth of its population that its typed name
    // fits too, the most populous first (a name only).
    std::vector<PlaceAlternative> alternatives{};
};

// Which periods an output keeps. The day's rating is always that of all its
// periods; a filter only leaves periods out of what is written.
enum class PeriodChoice { all, major, minor };

enum class RatingLabel;  // below

struct PeriodFilter {
    PeriodChoice periods = PeriodChoice::all;
    bool sunUpOnly = false;                    // only periods that overlap the day's daylight
    std::optional<RatingLabel> leastRating{};  // only the periods of days rated this or better
};

// The table's layout: each day's periods as windows, or the day's events in columns.
enum class TableColumns { windows, events };

struct Request {
    std::vector<RequestPlace> places;  // in the order given; the output keeps it
    events::LocalDate from;            // first day, inclusive
    events::LocalDate to;              // last day, inclusive
    Method method = Method::accurate;
    Format format = Format::table;
    Rows rows = Rows::days;
    bool daylight = false;  // the classic clock's daylight flag (May to October)
    // Widths of the periods, centred on their events. The days beside the
    // wanted ones lend their periods, which is exact while a period is
    // shorter than two days (1 .. 1440 minutes are safe).
    int majorMinutes = 120;
    int minorMinutes = 60;
    double elevationM = 0;           // above sea level: the parallax of rise and set
    double heightAboveHorizonM = 0;  // above an open sea horizon: its dip lowers rise and set
    bool seconds = false;            // CSV's times to the second (JSON's always are)
    std::string output;              // empty: standard output
    // The clock of the times people read (CSV keeps its own).
    HourClock clock = HourClock::h24;
    PeriodFilter filter{};
    TableColumns columns = TableColumns::windows;
    std::optional<int> remindMinutes;  // a calendar's alarm this long before each period
    bool outputDirectory = false;      // output is a directory: one calendar file a place
};

enum class PeriodKind { major, minor };

// A major period is centred on a moon overhead or underfoot, a minor one on
// a moonrise or moonset. Times are whole UT minutes: the peak is the event
// rounded to the minute, start and end lie half the width either side, so
// every writer shows the same minutes.
struct Period {
    PeriodKind kind = PeriodKind::major;
    events::EventKind event = events::EventKind::moonOverhead;
    events::UtSeconds start = 0;
    events::UtSeconds peak = 0;
    events::UtSeconds end = 0;
    bool nearSun = false;  // within an hour of a sunrise or sunset
    // When nearSun: the sunrise or sunset it is near (the one nearest its
    // peak, of its own day or a day beside it) and its instant.
    events::EventKind sunEvent = events::EventKind::sunrise;
    events::UtSeconds sunAt = 0;
};

// The classic method's day: the two prime times exactly as the classic
// prime-times table prints them, and the zone as the chart names it.
struct ClassicTimes {
    std::string overheadText;   // " 5:07"
    std::string underfootText;  // "17:31", or empty when it falls after midnight
    std::string zoneLabel;      // "Central Daylight Savings Time"
};

enum class RatingLabel { fair, good, veryGood, excellent };  // FR, GD, VG, EX

struct DayRating {
    double peak = 0;       // highest point of the curve, 0 .. 1
    double areaHours = 0;  // the curve's area over the day, in hours of full score
    double score = 0;      // the day's rating, 0 .. 1, from peak and area
    RatingLabel label = RatingLabel::fair;
};

struct DayRecord {
    // The local day: date, its UT span and, for the accurate method, the
    // engine's events, phases and moon. The classic method fills only the
    // date and the span.
    events::LocalDay day;
    std::optional<ClassicTimes> classic;  // set for the classic method only
    std::vector<Period> periods;          // in time order, by peak
    // The rating function sampled every five minutes from the start of the
    // day: curve[i] is the score at day.start + i * 300 s, 0 .. 1. A 23- or
    // 25-hour day has 276 or 300 samples.
    std::vector<float> curve;
    DayRating rating;
    // Set when the export shows tides and the place has a station.
    std::optional<DayTides> tides{};
};

struct PlaceRecord {
    std::string name;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double elevationM = 0;
    double heightAboveHorizonM = 0;
    std::vector<PlaceAlternative> alternatives;  // as the request's place has them
    std::string zoneName;                        // "America/Chicago", or the classic clock's name
    // The clock the local times are shown on; never null.
    std::shared_ptr<const events::TimeZone> zone;
    std::vector<DayRecord> days;  // from .. to of the request
    // Set when the export shows tides and a station serves the place.
    std::optional<PlaceTides> tides{};
};

// The part of a document one run writes, for a batch split into tiles whose
// outputs are joined in order; the whole document unless told otherwise.
struct DocumentPart {
    bool first = true;           // writes the document's beginning
    bool last = true;            // writes its end
    std::size_t firstPlace = 0;  // the whole document's index of the run's first place
};

// What every writer is told besides the places.
struct DocumentInfo {
    Method method = Method::accurate;
    Rows rows = Rows::days;
    std::string tzdataVersion;    // "2025b"
    std::string programVersion;   // "2.0.0"
    bool severalPlaces = false;   // CSV rows start with the place when set
    events::UtSeconds stamp = 0;  // the calendar's DTSTAMP: the run's time, or fixed for tests
    int majorMinutes = 120;
    int minorMinutes = 60;
    bool seconds = false;  // CSV's times to the second
    // The times people read: the table's, the calendar's descriptions and the
    // page's (CSV keeps its 24-hour times, which programs read).
    HourClock clock = HourClock::h24;
    // A calendar served as a subscription says how often to fetch it again
    // (a day); a file written once says nothing of it.
    bool subscription = false;
    // The places' names in the order given and the days asked for, which
    // the HTML page's title and index show before any place is written.
    std::vector<std::string> placeNames{};
    events::LocalDate from{};
    events::LocalDate to{};
    DocumentPart part{};
    PeriodFilter filter{};  // the filter the places' periods went through
    TableColumns columns = TableColumns::windows;
    std::optional<int> remindMinutes;  // minutes; none: no alarms
    // The calendar's name: "Fishing times: Key West, FL, US" for the place
    // of a one-place document; empty: "Fishing times".
    std::string placeName{};
    // Tides asked for (a CSV gains its tide columns), and the line naming
    // the station of each place that has one, in the places' order (the
    // outputs' heads say them with the notice); empty when none has.
    bool tides = false;
    std::vector<std::string> tideStations{};
};

}  // namespace quorvale::exporting
