#pragma once
// The tides: a station's harmonic constants in, the height of the water at an
// instant and the highs and lows of a span out. Each station carries its
// source, licence and attribution, to be shown wherever its tides are.
//
// Instants are UTC seconds since 1970-01-01 00:00. Heights are metres above
// the station's chart datum (TideStation::datum).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::tides {

using UtcSeconds = double;

// One harmonic constituent of a station: its part of the height is
// f H cos(speed t + (V0 + u) - phaseLag), t in hours since the instant V0 is
// taken for, f and u those of the constituent for the time (see NodeTables
// and tide_curve.h).
struct HarmonicConstant {
    std::string name;            // "M2", "K1", "MS4" ...
    double speedDegPerHour = 0;  // the constituent's angular speed
    double amplitudeM = 0;       // H, metres
    double phaseLagDeg = 0;      // kappa', degrees: the Greenwich phase lag, UTC
    int node = 0;                // row of the station's NodeTables, or of schuremanConstituents()
};

// The node factors and equilibrium arguments a file carries, year by year,
// as NOAA's predictions use them: f for the middle of each year, and V0 for
// its first instant (January 1, 00:00 UTC) with u for its middle.
struct NodeTables {
    int firstYear = 0;
    int years = 0;
    std::vector<std::vector<float>> equilibriumDeg;  // [row][year - firstYear]: V0 + u
    std::vector<std::vector<float>> nodeFactor;      // [row][year - firstYear]: f
};

struct TideStation {
    std::string id;       // "noaa/8724580", "ticon/..."
    std::string name;     // "Key West, Florida"
    std::string country;  // ISO 3166 two letters: "US", "FR"
    double latitudeDeg = 0;
    double longitudeDeg = 0;  // east positive
    std::string datum;        // the chart datum heights are above: "MLLW", "LAT", "CD" ...
    double meanLevelM = 0;    // Z0: mean sea level above that datum, metres
    std::vector<HarmonicConstant> constants;
    // The file's own node factors and equilibrium arguments, shared by its
    // stations; null when f and u come from Schureman's formulas
    // (astronomical_arguments.h), a month at a time.
    std::shared_ptr<const NodeTables> nodeTables;
    std::string source;       // "NOAA (XTide harmonics-dwf-20191229-free)", "TICON-4"
    std::string licence;      // "public domain", "CC BY 4.0" ...
    std::string attribution;  // the credit to print beside its tides
};

struct TideExtreme {
    std::int64_t at = 0;  // UTC seconds, to the second
    double heightM = 0;   // above the station's datum
    bool high = false;
};

// The highs and lows of [start, end), in time order, or why there are none.
struct TideExtremes {
    std::vector<TideExtreme> extremes;
    std::string error;  // empty when the span could be predicted
};

// Extremes whose rise or fall to a neighbour is under this are dropped,
// with the neighbour they make the pair with (tide_extremes.cpp).
inline constexpr double minimumProminenceM = 0.01;

// The highs and lows between start (included) and end (excluded). Each is
// a zero of the height's rate of change, found to the second; pairs of a
// high and a low less than minimumProminenceM apart are dropped, the
// smallest first. An error when the station has no constants, the span is
// reversed or longer than 200 years, or the station's node tables do not
// cover it.
TideExtremes predictExtremes(const TideStation& station, UtcSeconds start, UtcSeconds end);

// The height at one instant, metres above the datum; nullopt where the
// station's node tables do not reach.
std::optional<double> tideHeight(const TideStation& station, UtcSeconds at);

// The stations of a file, or why it could not be read.
struct StationLoad {
    std::vector<TideStation> stations;
    std::string error;  // empty when read
};

// The tide stations of a TCD harmonics file (XTide's format, read by
// libtcd): its reference stations of water level, amplitudes turned to
// metres, the datum its own ("MLLW" for NOAA's Mean Lower Low Water), the
// file's node tables shared by all. Current stations and the subordinate
// stations (offsets from a reference station, no constants of their own)
// are left out. Not safe to call from two threads at once (libtcd keeps
// one open file).
StationLoad loadTcdStations(const std::string& path);

// Our own station file (data/tide_stations.tsv.gz, written by
// tools/make_tide_stations.js), gzip-compressed or plain text; its
// stations use Schureman's node factors. A file that is not of that form,
// wholly, is an error naming the first bad line.
StationLoad loadStationFile(const std::string& path);
StationLoad readStationFile(std::string_view bytes);

// The stations a point is nearest to, in a form that answers fast.
struct StationIndex {
    std::vector<double> x, y, z;  // unit vectors of the stations, in their order
};
StationIndex indexStations(const std::vector<TideStation>& stations);

struct NearestStation {
    std::size_t station = 0;  // index into the stations indexed
    double distanceKm = 0;    // along the earth's surface (a sphere of 6371 km)
};
// The station nearest the point (degrees, east positive); nullopt for an
// empty index or a point that is not finite.
std::optional<NearestStation> nearestStation(const StationIndex& index, double latitudeDeg,
                                             double longitudeDeg);

}  // namespace quorvale::tides
