/*
 * Parses the bracketed text header of a TCD file into a map of whole numbers, then holds that map
 * against a list of required fields, the real file length and the room the tables need. The order
 * of the checks matters: the later arithmetic reads map entries directly and relies on the earlier
 * loop having found them present and within bounds. The first problem met is returned as a
 * sentence and ends the work, while an empty string means that no check failed. Nothing is kept
 * between calls, and the binary tables themselves are not read.
 */
#include "tides/tcd_header.h"

#include <charconv>
#include <map>

namespace quorvale::tides {
namespace {

// Every field libtcd reads, as libtcd 2.2 writes them; "BITS" fields
// are widths of bit fields.
constexpr const char* numericFields[] = {"MAJOR REV",
                                         "MINOR REV",
                                         "HEADER SIZE",
                                         "NUMBER OF RECORDS",
                                         "START YEAR",
                                         "NUMBER OF YEARS",
                                         "SPEED BITS",
                                         "SPEED SCALE",
                                         "SPEED OFFSET",
                                         "EQUILIBRIUM BITS",
                                         "EQUILIBRIUM SCALE",
                                         "EQUILIBRIUM OFFSET",
                                         "NODE BITS",
                                         "NODE SCALE",
                                         "NODE OFFSET",
                                         "AMPLITUDE BITS",
                                         "AMPLITUDE SCALE",
                                         "EPOCH BITS",
                                         "EPOCH SCALE",
                                         "RECORD TYPE BITS",
                                         "LATITUDE BITS",
                                         "LATITUDE SCALE",
                                         "LONGITUDE BITS",
                                         "LONGITUDE SCALE",
                                         "RECORD SIZE BITS",
                                         "STATION BITS",
                                         "DATUM OFFSET BITS",
                                         "DATUM OFFSET SCALE",
                                         "DATE BITS",
                                         "MONTHS ON STATION BITS",
                                         "CONFIDENCE VALUE BITS",
                                         "TIME BITS",
                                         "LEVEL ADD BITS",
                                         "LEVEL ADD SCALE",
                                         "LEVEL MULTIPLY BITS",
                                         "LEVEL MULTIPLY SCALE",
                                         "DIRECTION BITS",
                                         "LEVEL UNIT BITS",
                                         "LEVEL UNIT TYPES",
                                         "LEVEL UNIT SIZE",
                                         "DIRECTION UNIT BITS",
                                         "DIRECTION UNIT TYPES",
                                         "DIRECTION UNIT SIZE",
                                         "RESTRICTION BITS",
                                         "RESTRICTION TYPES",
                                         "RESTRICTION SIZE",
                                         "DATUM BITS",
                                         "DATUM TYPES",
                                         "DATUM SIZE",
                                         "LEGALESE BITS",
                                         "LEGALESE TYPES",
                                         "LEGALESE SIZE",
                                         "CONSTITUENT BITS",
                                         "CONSTITUENTS",
                                         "CONSTITUENT SIZE",
                                         "TZFILE BITS",
                                         "TZFILES",
                                         "TZFILE SIZE",
                                         "COUNTRY BITS",
                                         "COUNTRIES",
                                         "COUNTRY SIZE",
                                         "END OF FILE"};

// The tables libtcd reads whole: entries and the size of each.
constexpr const char* tables[][2] = {{"LEVEL UNIT TYPES", "LEVEL UNIT SIZE"},
                                     {"DIRECTION UNIT TYPES", "DIRECTION UNIT SIZE"},
                                     {"RESTRICTION TYPES", "RESTRICTION SIZE"},
                                     {"DATUM TYPES", "DATUM SIZE"},
                                     {"LEGALESE TYPES", "LEGALESE SIZE"},
                                     {"CONSTITUENTS", "CONSTITUENT SIZE"},
                                     {"TZFILES", "TZFILE SIZE"},
                                     {"COUNTRIES", "COUNTRY SIZE"}};

// The search for the end mark starts no new line past 1 MiB, so a large file without the mark is
// refused without walking through all of it.
constexpr std::size_t longestHeader = 1 << 20;

}  // namespace

std::string tcdHeaderProblem(std::string_view bytes, std::size_t fileSize) {
    // substr shortens itself to the text there is, so a file of under nine bytes fails the
    // comparison instead of reading past the end.
    if (bytes.substr(0, 9) != "[VERSION]") return "not a TCD harmonics file";
    // Holds only the fields whose value is a whole number; a repeated name keeps its last value.
    std::map<std::string, long long, std::less<>> values;
    std::size_t at = 0;
    bool ended = false;
    while (at < bytes.size() && at < longestHeader) {
        std::size_t end = bytes.find('\n', at);
        // A line counts only with its newline, so a header cut off in mid-line is reported as
        // having no end.
        if (end == std::string_view::npos) break;
        std::string_view line = bytes.substr(at, end - at);
        // Moved on before the end mark is tested, so after the loop it is the length of the header
        // text with the mark's own line included. HEADER SIZE is compared with it below.
        at = end + 1;
        if (line == "[END OF ASCII HEADER DATA]") {
            ended = true;
            break;
        }
        // For "[START YEAR] = 1970" close is 11, so the name is the 10 characters from position 1
        // and the value starts at position 15.
        std::size_t close = line.find("] = ");
        if (line.empty() || line[0] != '[' || close == std::string_view::npos) {
            return "a TCD header line is not [NAME] = value";
        }
        std::string_view name = line.substr(1, close - 1), text = line.substr(close + 4);
        long long value = 0;
        auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A value with anything but a number in it, such as a date or a version, is passed over
        // without complaint. If the field is one of the required numbers, the loop below reports
        // it as missing.
        if (error == std::errc() && stop == text.data() + text.size()) {
            values[std::string(name)] = value;
        }
    }
    if (!ended) return "the TCD header has no end";
    for (const char* name : numericFields) {
        auto found = values.find(name);
        if (found == values.end()) return std::string("the TCD header has no ") + name;
        std::string_view n = name;
        long long v = found->second;
        // Looks for the ending " BITS" with its space. The size test comes first so that the
        // subtraction cannot wrap round.
        bool bits = n.size() > 5 && n.substr(n.size() - 5) == " BITS";
        if (bits && (v < 1 || v > 32)) return std::string("the TCD header's ") + name + " is wrong";
        // Offsets and the first year may rightly be negative; the other fields that are not widths
        // may not.
        if (!bits && n.find("OFFSET") == std::string_view::npos && n != "START YEAR" && v < 0) {
            return std::string("the TCD header's ") + name + " is wrong";
        }
        // Stricter than the test above, which lets zero through: a scale has to be at least 1.
        if (n.find("SCALE") != std::string_view::npos && v < 1) {
            return std::string("the TCD header's ") + name + " is wrong";
        }
    }
    auto size = static_cast<long long>(fileSize);
    // The length must match exactly, so a file cut short and one with bytes added are both
    // refused. The loop above has proved the fields used from here on present; otherwise
    // operator[] would quietly insert zeros.
    if (values["END OF FILE"] != size) return "the TCD file is not as long as its header says";
    long long header = values["HEADER SIZE"];
    // The header may be longer than the text just read, as with padding, but not shorter, or the
    // tables would begin inside it. It must also leave at least one byte after it.
    if (header < static_cast<long long>(at) || header >= size) {
        return "the TCD header's HEADER SIZE is wrong";
    }
    long long tableBytes = 0;
    for (const auto& table : tables) {
        long long count = values[table[0]], each = values[table[1]];
        // These bounds also protect the sum: no table can count for more than 4096 times the file
        // size, so the products stay far from overflow for real file lengths. Ten entries of 30
        // bytes add 300.
        if (count < 1 || count > size || each < 1 || each > 4096) {
            return std::string("the TCD header's ") + table[0] + " is wrong";
        }
        tableBytes += count * each;
    }
    // Together with the limit on years this keeps the product below to at most 255 * 10000 * 4, or
    // 10200000.
    if (values["CONSTITUENTS"] > 255) return "the TCD file has too many constituents";
    if (values["NUMBER OF YEARS"] < 1 || values["NUMBER OF YEARS"] > 10000) {
        return "the TCD header's NUMBER OF YEARS is wrong";
    }
    // Four bytes are counted for each constituent and year: 37 constituents over 50 years need
    // 7400.
    long long yearTables = values["CONSTITUENTS"] * values["NUMBER OF YEARS"] * 4;
    // The record count gets only a loose bound, no more records than the file has bytes.
    if (header + tableBytes + yearTables > size || values["NUMBER OF RECORDS"] > size) {
        return "the TCD file is shorter than its tables";
    }
    return {};
}

}  // namespace quorvale::tides
