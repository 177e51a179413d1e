/*
 * Turns the bytes of a TZif file into its changes, its types and the text of its closing rule, or
 * into nothing when a check fails. One Reader is consumed front to back, so the order of the reads
 * is the layout of the file and cannot be rearranged. parseTzif reads a header, then either the
 * 32-bit data block that follows or, for later versions, skips that block and reads a second
 * header, a 64-bit block and the footer.
 */
#include "zones/tzif_file.h"

namespace quorvale::zones {
namespace {

constexpr std::int64_t maxOffsetSeconds = 26 * 3600;

// The bytes left to read, taken from the front; every read checks the length.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size(); }

    std::string_view take(std::uint64_t count) {
        if (count > bytes_.size()) {
            // The failure sticks, so a caller may make several reads and test failed() once after
            // them; a short read still hands over what was left.
            failed_ = true;
            count = bytes_.size();
        }
        const std::string_view out = bytes_.substr(0, static_cast<std::size_t>(count));
        bytes_.remove_prefix(static_cast<std::size_t>(count));
        return out;
    }

    // A big-endian signed number of 4 or 8 bytes.
    std::int64_t number(std::size_t width) {
        const std::string_view raw = take(width);
        if (raw.size() != width) return 0;
        std::uint64_t value = 0;
        for (const char c : raw) value = (value << 8) | static_cast<unsigned char>(c);
        // Narrowing to 32 bits first restores the sign: FF FF B9 B0 becomes -18000, where the
        // plain 64-bit value would be 4294949296.
        if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return static_cast<std::int64_t>(value);
    }

    std::uint8_t byte() {
        const std::string_view raw = take(1);
        return raw.empty() ? 0 : static_cast<std::uint8_t>(raw[0]);
    }

    bool failed() const { return failed_; }

  private:
    std::string_view bytes_;
    bool failed_ = false;
};

struct Header {
    char version = 0;
    std::uint32_t isUtCount = 0;
    std::uint32_t isStdCount = 0;
    std::uint32_t leapCount = 0;
    std::uint32_t timeCount = 0;
    std::uint32_t typeCount = 0;
    std::uint32_t charCount = 0;

    // The data block's length for times of the given width.
    std::uint64_t dataBytes(std::uint64_t timeWidth) const {
        // A change takes its time plus one byte of type index, a type 4 bytes of offset and two
        // single bytes. The sums are 64-bit so that large 32-bit counts cannot wrap.
        return std::uint64_t{timeCount} * (timeWidth + 1) + std::uint64_t{typeCount} * 6 +
               charCount + std::uint64_t{leapCount} * (timeWidth + 4) + isStdCount + isUtCount;
    }
};

std::optional<Header> readHeader(Reader& in, std::uint64_t timeWidth) {
    const std::string_view magic = in.take(5);
    if (in.failed() || magic.substr(0, 4) != "TZif") return std::nullopt;
    Header h;
    h.version = magic[4];
    if (h.version != '\0' && (h.version < '2' || h.version > '4')) return std::nullopt;
    in.take(15);
    const auto count = [&in] { return static_cast<std::uint32_t>(in.number(4)); };
    h.isUtCount = count();
    h.isStdCount = count();
    h.leapCount = count();
    h.timeCount = count();
    h.typeCount = count();
    h.charCount = count();
    // readData takes the last character of the abbreviations and SystemZone falls back to type 0,
    // so neither table may be empty.
    if (in.failed() || h.typeCount == 0 || h.charCount == 0) return std::nullopt;
    if ((h.isUtCount != 0 && h.isUtCount != h.typeCount) ||
        (h.isStdCount != 0 && h.isStdCount != h.typeCount)) {
        return std::nullopt;
    }
    // Must precede readData, which sizes its vectors from these counts: they are then bounded by
    // the bytes present.
    if (h.dataBytes(timeWidth) > in.left()) return std::nullopt;
    return h;
}

std::optional<TzifFile> readData(Reader& in, const Header& h, std::size_t timeWidth) {
    TzifFile file;
    file.changes.resize(h.timeCount);
    for (TzifChange& change : file.changes) change.at = in.number(timeWidth);
    // Times must rise strictly, equal ones included, because SystemZone finds changes by binary
    // search.
    for (std::size_t i = 1; i < file.changes.size(); ++i) {
        if (file.changes[i].at <= file.changes[i - 1].at) return std::nullopt;
    }
    for (TzifChange& change : file.changes) {
        change.type = in.byte();
        // SystemZone indexes its types with this number unchecked.
        if (change.type >= h.typeCount) return std::nullopt;
    }
    struct RawType {
        std::int64_t offset;
        bool daylight;
        std::uint8_t abbreviationIndex;
    };
    std::vector<RawType> raw(h.typeCount);
    for (RawType& type : raw) {
        type.offset = in.number(4);
        const std::uint8_t daylight = in.byte();
        type.abbreviationIndex = in.byte();
        type.daylight = daylight != 0;
        if (daylight > 1 || type.offset < -maxOffsetSeconds || type.offset > maxOffsetSeconds ||
            type.abbreviationIndex >= h.charCount) {
            return std::nullopt;
        }
    }
    const std::string_view characters = in.take(h.charCount);
    // With a closing NUL every abbreviation ends inside the table. Indexes may point into the
    // middle of a name: in "LMT\0CST\0", 4 gives "CST" and 5 gives "ST".
    if (characters.back() != '\0') return std::nullopt;
    file.types.reserve(raw.size());
    for (const RawType& type : raw) {
        const std::string_view rest = characters.substr(type.abbreviationIndex);
        file.types.push_back({static_cast<int>(type.offset), type.daylight,
                              std::string(rest.substr(0, rest.find('\0')))});
    }
    // Leap seconds and the standard/UT indicators do not change a zone's offsets.
    in.take(std::uint64_t{h.leapCount} * (timeWidth + 4) + h.isStdCount + h.isUtCount);
    if (in.failed()) return std::nullopt;
    return file;
}

}  // namespace

std::optional<TzifFile> parseTzif(std::string_view bytes) {
    if (bytes.size() > tzifMaxBytes) return std::nullopt;
    Reader in(bytes);
    const std::optional<Header> first = readHeader(in, 4);
    if (!first) return std::nullopt;
    // A file of this version has no footer read, so its rule stays empty and the zone keeps its
    // last listed type.
    if (first->version == '\0') return readData(in, *first, 4);
    // Version 2 on: the 32-bit block is there for old readers; the 64-bit
    // block after it says the same and more, then the footer's rule.
    in.take(first->dataBytes(4));
    const std::optional<Header> second = readHeader(in, 8);
    if (!second || second->version != first->version) return std::nullopt;
    std::optional<TzifFile> file = readData(in, *second, 8);
    if (!file) return std::nullopt;
    // At least two bytes must remain, so that the footer is not empty when its last byte is
    // examined below.
    if (in.left() < 2 || in.take(1) != "\n") return std::nullopt;
    const std::string_view footer = in.take(in.left());
    // The only newline left must be the final byte, which also refuses anything after the footer.
    // Two newlines alone give an empty rule, which zoneFromTzif does not parse.
    if (footer.back() != '\n' || footer.find('\n') != footer.size() - 1) return std::nullopt;
    file->rule = std::string(footer.substr(0, footer.size() - 1));
    return file;
}

}  // namespace quorvale::zones
