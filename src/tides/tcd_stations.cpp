// The reference stations of water level of a TCD harmonics file, read with
// libtcd and copied out whole, so that nothing of libtcd outlives the call.
#include <tcd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "tides/tcd_header.h"
#include "tides/tides.h"

namespace quorvale::tides {
namespace {

// The international foot, which is exact by definition.
constexpr double metresPerFoot = 0.3048;

// libtcd keeps one open database for the whole process.
std::mutex& libtcdLock() {
    // A local static is built at the first call, and C++ makes that safe when several threads
    // arrive at once.
    static std::mutex lock;
    return lock;
}

// Makes a copy, so the text does not depend on libtcd's memory after the database is closed; null
// becomes an empty string.
std::string text(const char* chars) { return chars ? std::string(chars) : std::string(); }

// Shortens the names it knows and passes any other through unchanged.
std::string datumName(const std::string& name) {
    if (name == "Mean Lower Low Water") return "MLLW";
    if (name == "Approximate Level of Mean Lower Low Water") return "MLLW (approximate)";
    if (name == "Mean Low Water Springs") return "MLWS";
    if (name == "Lowest Astronomical Tide") return "LAT";
    return name;
}

// The "Credit:" line of a record's extra fields, if any.
std::string creditOf(const std::string& fields) {
    std::size_t at = fields.find("Credit:");
    if (at == std::string::npos) return {};
    std::size_t end = fields.find('\n', at);
    // 7 is the length of "Credit:". The text runs to the end of that line, or to the end of the
    // fields when it is the last one.
    return fields.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

// libtcd checks little of what it reads: let it see only a file whose
// header is whole.
bool looksLikeTcd(const std::string& path, std::string& whyNot) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        whyNot = "cannot open " + path;
        return false;
    }
    // Reads the whole file, not just the header, because its length is checked against the END OF
    // FILE field.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string problem = tcdHeaderProblem(bytes, bytes.size());
    if (!problem.empty()) {
        whyNot = path + ": " + problem;
        return false;
    }
    return true;
}

// Closes the database on each way out of loadTcdStations once the file is open.
struct CloseDatabase {
    ~CloseDatabase() { close_tide_db(); }
};

}  // namespace

StationLoad loadTcdStations(const std::string& path) {
    StationLoad load;
    // Done before the lock is taken: the check does not use libtcd, so other loads need not wait
    // for it.
    if (!looksLikeTcd(path, load.error)) return load;
    std::lock_guard<std::mutex> guard(libtcdLock());
    std::string name = path;
    // A failed open returns before closer exists, so no close is attempted for it.
    if (!open_tide_db(name.data())) {
        load.error = "libtcd cannot read " + path;
        return load;
    }
    // Declared after guard and so destroyed before it: the database is closed while the lock is
    // still held. Swapping the two would let another thread open a file in between.
    CloseDatabase closer;
    DB_HEADER_PUBLIC header = get_tide_db_header();
    // These counts size the tables and drive the loops below. libtcd's record arrays have
    // MAX_CONSTITUENTS entries, so a larger count would read past them.
    if (header.constituents == 0 || header.constituents > MAX_CONSTITUENTS ||
        header.number_of_years == 0 || header.number_of_years > 10000) {
        load.error = path + " has no node tables";
        return load;
    }
    // One set of tables for all stations of the file; the shared pointer keeps it alive as long as
    // any station uses it.
    auto tables = std::make_shared<NodeTables>();
    tables->firstYear = header.start_year;
    tables->years = int(header.number_of_years);
    int constituents = int(header.constituents);
    // Indexed by constituent, then by years since firstYear, the order tablePiece expects.
    tables->equilibriumDeg.assign(constituents, std::vector<float>(tables->years));
    tables->nodeFactor.assign(constituents, std::vector<float>(tables->years));
    std::vector<std::string> names(constituents);
    std::vector<double> speeds(constituents);
    for (int c = 0; c < constituents; ++c) {
        names[c] = text(get_constituent(c));
        speeds[c] = get_speed(c);
        for (int y = 0; y < tables->years; ++y) {
            tables->equilibriumDeg[c][y] = get_equilibrium(c, y);
            tables->nodeFactor[c][y] = get_node_factor(c, y);
        }
    }

    // A record is a large structure, so it lives on the heap, and one is reused for all reads.
    auto record = std::make_unique<TIDE_RECORD>();
    for (NV_U_INT32 i = 0; i < header.number_of_records; ++i) {
        // One unreadable record fails the whole load, so a caller does not get a partial list.
        if (read_tide_record(NV_INT32(i), record.get()) < 0) {
            load.error = path + ": record " + std::to_string(i) + " cannot be read";
            load.stations.clear();
            return load;
        }
        const TIDE_RECORD& r = *record;
        if (r.header.record_type != REFERENCE_STATION) continue;
        std::string units = text(get_level_units(r.level_units));
        // Zero marks a unit that is not a length. It is assigned, not computed, so the exact
        // comparison below is reliable.
        double toMetres = units == "feet" ? metresPerFoot : units == "meters" ? 1.0 : 0.0;
        if (toMetres == 0) continue;  // currents, in knots
        std::string restriction = text(get_restriction(r.restriction));
        if (restriction != "Public domain") continue;
        // Phases are taken as Greenwich's (every tide station of NOAA's file
        // has them so); one referred to a zone's meridian is left out.
        if (r.zone_offset != 0) continue;
        TideStation station;
        std::string context = text(r.station_id_context);
        // Context "NOS" with id "1234567" gives "noaa/1234567".
        station.id = (context == "NOS" ? "noaa" : context) + "/" + text(r.station_id);
        station.name = text(r.header.name);
        std::string country = text(get_country(r.country));
        station.country = country == "USA" ? "US" : country;
        station.latitudeDeg = r.header.latitude;
        station.longitudeDeg = r.header.longitude;
        station.datum = datumName(text(get_datum(r.datum)));
        // Uses the same factor as the amplitudes, so the two add up in metres: 3.5 feet becomes
        // 1.0668.
        station.meanLevelM = r.datum_offset * toMetres;
        for (int c = 0; c < constituents; ++c) {
            // A zero amplitude adds nothing to the tide. The constants left no longer sit at
            // position c, which is why c is stored with each as its row in the node tables.
            if (r.amplitude[c] == 0) continue;
            station.constants.push_back(
                {names[c], speeds[c], r.amplitude[c] * toMetres, r.epoch[c], c});
        }
        if (station.constants.empty()) continue;
        // Having these tables is what makes tidePieceAt choose tablePiece and its yearly pieces.
        station.nodeTables = tables;
        station.source = "NOAA CO-OPS, by XTide's harmonics file " + text(header.last_modified);
        station.licence = "public domain";
        std::string credit = creditOf(text(r.xfields));
        station.attribution = (credit.empty() ? "NOAA harmonic constants" : credit) +
                              ". Public domain; NOAA's disclaimer: not for navigation "
                              "(https://tidesandcurrents.noaa.gov/disclaimers.html).";
        load.stations.push_back(std::move(station));
    }
    return load;
}

}  // namespace quorvale::tides
