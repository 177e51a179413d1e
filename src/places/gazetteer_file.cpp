// The reading of the gazetteer's text file: gunzipped (when it is compressed), then
// read line by line. Any line that does not hold what its kind needs makes the
// whole file unreadable, so that a damaged file is said, never half used.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "places/places.h"
#include "text/utf8.h"

namespace quorvale::places {

namespace {

// The committed file is some 6 MB compressed and 15 MB as text; these
// bounds are far above both and keep a wrong or hostile file from filling
// the memory.
constexpr std::size_t maxFileBytes = 32u << 20;
constexpr std::size_t maxTextBytes = 128u << 20;

constexpr std::string_view firstLine = "quorvale world places 2";

// Inflates one whole gzip stream into text. On failure whyNot is set and text may hold the part
// already inflated, so the caller must not use it.
bool gunzip(std::string_view bytes, std::string& text, std::string& whyNot) {
    z_stream stream{};
    // 15 + 16: a gzip stream, nothing else.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        whyNot = "cannot start decompressing";
        return false;
    }
    // Ends the stream on every return below; it is made only after inflateInit2 has succeeded.
    std::unique_ptr<z_stream, int (*)(z_stream*)> done(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    // The cast to zlib's narrower count loses nothing, since readPlaceList has already refused
    // anything above maxFileBytes.
    stream.avail_in = static_cast<uInt>(bytes.size());
    // The committed file's text is some 2.5 times its compressed size.
    text.reserve(std::min(maxTextBytes, bytes.size() * 3));
    char buffer[1 << 16];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - stream.avail_out;
        // Checked before the append, so text never grows past the bound however far a small input
        // expands.
        if (text.size() + produced > maxTextBytes) {
            whyNot = "it decompresses to more than " + std::to_string(maxTextBytes >> 20) + " MB";
            return false;
        }
        text.append(buffer, produced);
        // Tested after the append, because the call that reports the end can also deliver the last
        // bytes.
        if (status == Z_STREAM_END) break;
        // All input is given at once, so a call that can make no progress means that the stream
        // stops before its end mark. This must come before the general test below, which would
        // call the data damaged.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && produced == 0)) {
            whyNot = "the compressed data ends early";
            return false;
        }
        if (status != Z_OK) {
            whyNot = std::string("the compressed data is damaged") +
                     (stream.msg ? std::string(" (") + stream.msg + ")" : "");
            return false;
        }
    }
    // Inflate stops at the end of the first gzip member, so a second member joined on, or any
    // padding, is left over here and refused.
    if (stream.avail_in != 0) {
        whyNot = "there are bytes after the compressed data";
        return false;
    }
    return true;
}

// A line's fields, as many as a record can have; size counts them all.
struct Fields {
    static constexpr std::size_t most = 9;
    std::array<std::string_view, most> field;
    std::size_t size = 0;
    std::string_view operator[](std::size_t i) const { return field[i]; }
};

// Splits at every tab, so empty fields keep their place: "C\t\tX" gives three fields, the middle
// one empty. Even an empty line gives one field. The views point into line and last only as long
// as its text.
Fields fieldsOf(std::string_view line) {
    Fields fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Fields past the ninth are counted but not stored, so a line with eleven is reported as
        // having eleven and writes nothing outside the array. For the last field tab is npos, and
        // substr cuts the oversized length to what remains.
        if (fields.size < Fields::most) fields.field[fields.size] = line.substr(start, tab - start);
        ++fields.size;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// A length of zero marks bytes that do not decode; returning there also keeps the loop from
// standing still.
bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8::decode(text, i).length;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Text a person reads: not empty, no control characters (tabs and line ends
// cannot reach a field), UTF-8.
bool goodText(std::string_view text) {
    if (text.empty()) return false;
    // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
    // negative and be taken for control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return validUtf8(text);
}

bool countryCode(std::string_view text) {
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

// A region code: letters and digits, as GeoNames' admin1 codes are; a place
// may have none.
bool regionCode(std::string_view text) {
    if (text.size() > 20) return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// An IANA zone's name: "America/Argentina/Buenos_Aires", "Etc/GMT+5".
bool zoneName(std::string_view text) {
    // A leading slash or a ".." would lead out of a directory that the name is joined to, so
    // neither is accepted.
    if (text.empty() || text.size() > 64 || text.front() == '/' || text.back() == '/' ||
        text.find("..") != std::string_view::npos || text.find("//") != std::string_view::npos)
        return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '/' || c == '_' || c == '-' || c == '+'))
            return false;
    return true;
}

// The whole field must be the number: "12x" fails because parsing stops before the end, and an
// empty field fails at once. from_chars also reads "nan" and "inf", which isfinite turns away.
// Both limits are included.
bool number(std::string_view text, double& value, double low, double high) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && std::isfinite(value) && value >= low &&
           value <= high;
}

// Whole numbers from 0 up; one too large for 64 bits comes back as an error, not as a wrapped
// value.
bool count(std::string_view text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

// One record; "" when it is good, else what is wrong with it.
std::string readRecord(std::string_view line, PlaceList& gazetteer) {
    const Fields f = fieldsOf(line);
    if (f[0] == "P") {
        if (f.size != 9) return "a place needs 9 fields, not " + std::to_string(f.size);
        // Filled on the side and added to the list only after the last check, so a bad line adds
        // no partial place.
        WorldPlace place;
        if (!goodText(f[1])) return "bad place name";
        if (!regionCode(f[2])) return "bad region code";
        if (!countryCode(f[3])) return "bad country code";
        if (!number(f[4], place.latitudeDeg, -90, 90)) return "bad latitude";
        if (!number(f[5], place.longitudeDeg, -180, 180)) return "bad longitude";
        if (!count(f[6], place.population)) return "bad population";
        if (!zoneName(f[7])) return "bad time zone";
        place.name = f[1];
        place.region = f[2];
        place.country = f[3];
        place.zone = f[7];
        // Names are parted by bars: "A|B" gives "A", then "B". An empty field skips the loop and
        // means no other names, while an empty name between two bars is refused by goodText.
        for (std::size_t start = 0; start < f[8].size();) {
            const std::size_t bar = std::min(f[8].find('|', start), f[8].size());
            const std::string_view other = f[8].substr(start, bar - start);
            if (!goodText(other)) return "bad other name";
            place.otherNames.emplace_back(other);
            start = bar + 1;
        }
        gazetteer.places.push_back(std::move(place));
    } else if (f[0] == "C") {
        if (f.size != 3) return "a country needs 3 fields, not " + std::to_string(f.size);
        if (!countryCode(f[1])) return "bad country code";
        if (!goodText(f[2])) return "bad country name";
        // Countries and regions share one record type; a country leaves the first member, the
        // owning country, empty.
        gazetteer.countries.push_back({"", std::string(f[1]), std::string(f[2])});
    } else if (f[0] == "R") {
        if (f.size != 4) return "a region needs 4 fields, not " + std::to_string(f.size);
        if (!countryCode(f[1])) return "bad country code";
        // regionCode accepts an empty code for places without a region, so a region's own record
        // has to rule it out here.
        if (!regionCode(f[2]) || f[2].empty()) return "bad region code";
        if (!goodText(f[3])) return "bad region name";
        gazetteer.regions.push_back({std::string(f[1]), std::string(f[2]), std::string(f[3])});
    } else {
        return "unknown kind of record";
    }
    return {};
}

// Stops at the first bad line and returns no list at all, with the line's number, counted from 1,
// in whyNot.
std::optional<PlaceList> readText(std::string_view text, std::string& whyNot) {
    PlaceList gazetteer;
    // The newlines are at least as many as the places, since the first line is never a record,
    // even when the last line lacks its newline.
    gazetteer.places.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still read. A final newline adds no empty line, because
        // start then equals the size and the loop ends.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != firstLine) {
                whyNot = "it is not a world places file (its first line is not \"" +
                         std::string(firstLine) + "\")";
                return std::nullopt;
            }
            continue;
        }
        // Comment lines are skipped but counted, so reported numbers match the file. An empty line
        // is an error.
        if (!line.empty() && line.front() == '#') continue;
        const std::string wrong = line.empty() ? "empty line" : readRecord(line, gazetteer);
        if (!wrong.empty()) {
            whyNot = "line " + std::to_string(lineNumber) + ": " + wrong;
            return std::nullopt;
        }
    }
    if (lineNumber == 0) {
        whyNot = "it is empty";
        return std::nullopt;
    }
    if (gazetteer.places.empty()) {
        whyNot = "it holds no places";
        return std::nullopt;
    }
    return gazetteer;
}

}  // namespace

// Takes compressed or plain bytes and tells them apart by content, not by a file name. The size
// bound applies to the bytes as given; inflated text has its own bound in gunzip.
std::optional<PlaceList> readPlaceList(std::string_view bytes, std::string& whyNot) {
    if (bytes.size() > maxFileBytes) {
        whyNot = "it is larger than " + std::to_string(maxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    // The two bytes that open every gzip stream; plain text must begin with firstLine instead, so
    // the two cannot be confused.
    if (bytes.size() >= 2 && bytes[0] == '\x1f' && bytes[1] == '\x8b') {
        std::string text;
        if (!gunzip(bytes, text, whyNot)) return std::nullopt;
        return readText(text, whyNot);
    }
    return readText(bytes, whyNot);
}

std::optional<PlaceList> loadPlaceList(const std::string& path, std::string& whyNot) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        whyNot = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Read to one byte past the bound: a larger file (or a device that never
    // ends) is refused without being read to its end.
    std::string bytes;
    char buffer[1 << 16];
    // The loop goes on at exactly the bound, so one byte more is noticed and readPlaceList can
    // refuse the file by its size.
    while (bytes.size() <= maxFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        // A short read means either the end of the file or an error; ferror below tells which.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        whyNot = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<PlaceList> gazetteer = readPlaceList(bytes, whyNot);
    // Reasons from readPlaceList do not name the file, so the path is put in front here; the
    // earlier returns already include it.
    if (!gazetteer) whyNot = path + ": " + whyNot;
    return gazetteer;
}

}  // namespace quorvale::places
