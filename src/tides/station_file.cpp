// Our own station file: gzip-compressed UTF-8 text, tab-separated fields.
//   quorvale tide stations 1           the first line
//   # ...                              a comment
//   S  key  source  licence  attribution
//   T  id  name  country  latitude  longitude  datum  z0  key  constants
// z0 is mean sea level above the datum in millimetres; key names an S line
// before it; constants are "NAME:AMPLITUDE:PHASE" separated by spaces, the
// amplitude in tenths of a millimetre and the Greenwich phase lag (UTC) in
// hundredths of a degree, both whole numbers.
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tides/astronomical_arguments.h"
#include "tides/tides.h"

namespace quorvale::tides {
namespace {

// 64 MiB, or 67108864 bytes. A small compressed file can inflate enormously, so the limit applies
// to the output, not the input.
constexpr std::size_t largestText = 64u << 20;

// Inflates through a fixed buffer, appending to out. On failure whyNot is set and out may already
// hold part of the text.
bool gunzip(std::string_view bytes, std::string& out, std::string& whyNot) {
    z_stream stream{};
    // 15 asks for the largest window, 32 KiB; adding 16 makes zlib expect a gzip header and
    // trailer instead of its own format.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        whyNot = "cannot start zlib";
        return false;
    }
    // The cast only satisfies the type of next_in; inflate reads the input and does not write to
    // it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    char buffer[65536];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Tested after each buffer, so out passes the limit by at most 65536 bytes before the loop
        // stops.
        if (out.size() > largestText) {
            status = Z_MEM_ERROR;
            break;
        }
        // No input left and room still in the buffer means inflate has nothing more to give, yet
        // the stream has not ended. A full buffer proves nothing, as more output may be waiting,
        // so the loop goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR;  // cut short
            break;
        }
    }
    // The loop is left by break, not by return, so the inflate state is freed on failure as well
    // as on success.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        whyNot = "the gzip data is damaged or too large";
        return false;
    }
    return true;
}

// Returns views into the line, valid only while its text lives. Empty fields are kept: "a::b"
// gives "a", "" and "b", and an empty line gives one empty field, so the result has at least one
// entry.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        std::size_t end = line.find(separator, at);
        fields.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return fields;
}

// The number must fill the whole text: "12x", "1.5", " 5" and "+5" all fail, as does a value too
// large for long long. The output may have been changed even when the answer is false.
bool wholeNumber(std::string_view text, long long low, long long high, long long& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
           value >= low && value <= high;
}

// from_chars also reads "inf" and "nan", hence the isfinite test. It ignores the locale, so the
// decimal sign is a point on any machine.
bool decimal(std::string_view text, double low, double high, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
           std::isfinite(value) && value >= low && value <= high;
}

struct Source {
    std::string name, licence, attribution;
};

// One T line's fields into a station; empty when they are all good.
std::string station(const std::vector<std::string_view>& f,
                    const std::map<std::string, Source, std::less<>>& sources, TideStation& s) {
    // The count includes the leading "T" in f[0], and makes the indexes up to f[9] below valid.
    if (f.size() != 10) return "a station has 10 fields";
    s.id = f[1];
    s.name = f[2];
    s.country = f[3];
    if (s.id.empty() || s.name.empty()) return "a station needs an id and a name";
    if (!decimal(f[4], -90, 90, s.latitudeDeg)) return "bad latitude";
    if (!decimal(f[5], -180, 360, s.longitudeDeg)) return "bad longitude";
    // Both longitude conventions are accepted: 200 becomes -160, while 180 stays as it is.
    if (s.longitudeDeg > 180) s.longitudeDeg -= 360;
    s.datum = f[6];
    if (s.datum.empty()) return "a station needs a datum";
    long long z0 = 0;
    if (!wholeNumber(f[7], -100000, 100000, z0)) return "bad mean level";
    s.meanLevelM = double(z0) / 1000;
    // The map's std::less<> lets find take the string_view without building a string. Only S lines
    // already read are in the map.
    auto source = sources.find(f[8]);
    if (source == sources.end()) return "unknown source";
    s.source = source->second.name;
    s.licence = source->second.licence;
    s.attribution = source->second.attribution;
    auto table = schuremanConstituents();
    // Constants are separated by exactly one space. A doubled space or an empty field yields an
    // empty item, which the three-part test refuses.
    for (std::string_view item : split(f[9], ' ')) {
        std::vector<std::string_view> parts = split(item, ':');
        long long amplitude = 0, phase = 0;
        if (parts.size() != 3) return "a constant is NAME:AMPLITUDE:PHASE";
        int row = findConstituent(parts[0]);
        if (row < 0) return "unknown constituent";
        // At most 200000 tenths of a millimetre, which is 20 metres.
        if (!wholeNumber(parts[1], 0, 200000, amplitude)) return "bad amplitude";
        if (!wholeNumber(parts[2], 0, 35999, phase)) return "bad phase";
        for (const HarmonicConstant& c : s.constants) {
            if (c.node == row) return "a constituent given twice";
        }
        // The speed comes from the constituent table, not from the file. 12345 becomes 1.2345 m as
        // an amplitude and 123.45 degrees as a phase. The row is stored as node, the index
        // schuremanPiece later uses in the same table.
        s.constants.push_back({table[row].name, constituentSpeed(table[row]),
                               double(amplitude) / 10000, double(phase) / 100, row});
    }
    return {};
}

}  // namespace

// Takes gzip or plain text and loads all or nothing: one bad line clears the stations read so far
// and leaves an error with its line number.
StationLoad readStationFile(std::string_view bytes) {
    StationLoad load;
    std::string inflated;
    // The two bytes that open a gzip file. The casts matter where char is signed, since 0x8b would
    // then compare as a negative number.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
        static_cast<unsigned char>(bytes[1]) == 0x8b) {
        if (!gunzip(bytes, inflated, load.error)) return load;
        // From here bytes views inflated, which therefore has to live as long as the loop below.
        bytes = inflated;
    }
    std::map<std::string, Source, std::less<>> sources;
    std::size_t at = 0;
    long long number = 0;
    bool first = true;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        // The last line may lack its newline; a newline at the very end does not start another
        // line.
        std::string_view line = bytes.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        // Counted before comments and blank lines are skipped, so it matches what a text editor
        // shows.
        ++number;
        auto fail = [&](const std::string& why) {
            load.stations.clear();
            load.error = "line " + std::to_string(number) + ": " + why;
            return load;
        };
        if (first) {
            if (line != "quorvale tide stations 1") return fail("not a quorvale tide station file");
            first = false;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string_view> fields = split(line, '\t');
        if (fields[0] == "S") {
            if (fields.size() != 5 || fields[1].empty()) return fail("a source has 5 fields");
            // A repeated key replaces the source for later stations; earlier ones hold their own
            // copies of the old text.
            sources[std::string(fields[1])] = {std::string(fields[2]), std::string(fields[3]),
                                               std::string(fields[4])};
        } else if (fields[0] == "T") {
            TideStation s;
            std::string why = station(fields, sources, s);
            if (!why.empty()) return fail(why);
            load.stations.push_back(std::move(s));
        } else {
            return fail("a line is S, T or a comment");
        }
    }
    // Still true only when there were no bytes at all. A file with just the first line loads as no
    // stations and no error.
    if (first) load.error = "the file is empty";
    return load;
}

StationLoad loadStationFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        StationLoad load;
        load.error = "cannot open " + path;
        return load;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    StationLoad load = readStationFile(bytes);
    if (!load.error.empty()) load.error = path + ": " + load.error;
    return load;
}

}  // namespace quorvale::tides
