#pragma once
// The tides of a place's days: the station that serves the place (the
// nearest within reach, or one named), and each local day's highs and lows
// with a sampled curve to draw, on the place's own clock. Any front end
// calls this: the tides command, the export beside its periods, the server.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/time_zone.h"
#include "tides/tides.h"

namespace quorvale::tidedays {

// The stations a run may choose from, with the index that finds the nearest.
struct StationSet {
    std::vector<tides::TideStation> stations;
    tides::StationIndex index;
};

// Given stations (any order); returns them indexed, in that order.
StationSet stationSetOf(std::vector<tides::TideStation> stations);

// Given a set and an id ("noaa/8724580"); returns the station's index in
// set.stations, or nullopt when none has that id.
std::optional<std::size_t> stationNamed(const StationSet& set, std::string_view id);

// A station seen from a place.
struct StationNear {
    std::size_t station = 0;  // index into StationSet::stations
    double distanceKm = 0;    // along the earth's surface (a sphere of 6371 km)
    double bearingDeg = 0;    // from the place to the station, clockwise from north, 0 .. 360
};

// Given a set, a place (degrees, north and east positive) and a station
// index; returns the station's distance and bearing from the place.
StationNear stationFrom(const StationSet& set, double latitudeDeg, double longitudeDeg,
                        std::size_t station);

// Given a set, a place and a count; returns the `count` stations nearest the
// place, nearest first (fewer when the set holds fewer; none for a point
// that is not finite).
std::vector<StationNear> nearestStations(const StationSet& set, double latitudeDeg,
                                         double longitudeDeg, std::size_t count);

// "N", "NE" ... "NW": the nearest of the eight points of a bearing in degrees.
std::string_view compassPoint(double bearingDeg);

// A station farther than this from a place does not serve it unless named.
inline constexpr double farthestStationKm = 50;

// One local day's tides.
struct TideDay {
    events::LocalDate date;
    events::UtSeconds start = 0;               // [start, end): the day on the place's clock;
    events::UtSeconds end = 0;                 // start == end for a date the clock skipped
    std::vector<tides::TideExtreme> extremes;  // the highs and lows of [start, end), in order
    // The height in metres above the station's datum at start + i *
    // curveStepSeconds, from start up to end included; empty when no curve
    // was asked.
    std::vector<float> curve;
};

// Given a day and a span of heights in metres (low > high for none yet);
// widens the span to hold the day's curve and its highs and lows.
inline void widenToDay(const TideDay& day, double& lowM, double& highM) {
    for (const float h : day.curve) {
        lowM = std::min(lowM, double(h));
        highM = std::max(highM, double(h));
    }
    for (const tides::TideExtreme& e : day.extremes) {
        lowM = std::min(lowM, e.heightM);
        highM = std::max(highM, e.heightM);
    }
}

struct TideDaysAsk {
    double latitudeDeg = 0;  // the place, degrees, north and east positive
    double longitudeDeg = 0;
    const events::TimeZone* zone = nullptr;  // the place's clock; never null
    std::vector<events::LocalDate> dates;    // the local days wanted, each a calendar date
    // Empty: the nearest station within mostKm; else the station of this id,
    // however far.
    std::string stationId{};
    double mostKm = farthestStationKm;
    int curveStepSeconds = 0;  // the curve's step, 60 .. 3600 s; 0 for no curve
};

// Why no station serves the place.
enum class NoStation { none, beyondReach, unknownId, noStations };

struct TideDays {
    // The station taken; with NoStation::beyondReach, the nearest one (too far).
    std::optional<StationNear> station;
    NoStation noStation = NoStation::none;
    std::vector<TideDay> days;  // one for each date asked, in the order asked
    std::string error;  // the predictor's refusal (a span its tables do not cover); else empty
};

// Given a set and an ask; returns the station that serves the place and, when
// there is one and the predictor covers the dates, the tides of each date in
// the order asked. No station: noStation says why and days is empty. It only
// reads the set: any number of threads may call it at once.
TideDays tideDays(const StationSet& set, const TideDaysAsk& ask);

// Given a set, a result with noStation set, the place's name ("Bemidji, MN,
// US") and the id asked (if any); returns the line that says why it has no
// tides: "no tide station within 50 km of Bemidji, MN, US; the nearest is
// Duluth, Minnesota (noaa/9099064), 190 km SE".
std::string whyNoStation(const StationSet& set, const TideDays& result, std::string_view placeName,
                         std::string_view stationId, double mostKm = farthestStationKm);

// The units heights are shown in.
enum class HeightUnit { metres, feet };

// Given a height in metres; returns it in the unit.
double heightIn(HeightUnit unit, double metres);
// "m", "ft".
std::string_view unitSymbol(HeightUnit unit);
// Given a two-letter country code; returns feet for the United States and
// the territories whose tide tables it publishes in feet, metres elsewhere.
HeightUnit heightUnitFor(std::string_view country);

// The one sentence every output that shows tides says once.
std::string_view tideNotice();

}  // namespace quorvale::tidedays
