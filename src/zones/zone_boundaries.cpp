#include "zones/zone_boundaries.h"

#include <zlib.h>

#include <stdexcept>

namespace quorvale::zones::boundaries {
namespace {

constexpr int gridColumns = 360;
constexpr int gridRows = 180;

[[noreturn]] void damaged(const char* what) {
    throw std::runtime_error(std::string("zone table: ") + what);
}

std::string inflated(std::string_view packed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) damaged("zlib would not start");
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        out.resize(out.size() + (1 << 22));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END) damaged("the packed data is cut short or damaged");
    return out;
}

// The stream of the table script: unsigned LEB128 values, signed ones
// zigzagged.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t next() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) damaged("the data ends early");
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        damaged("a number runs on");
    }
    std::int64_t nextSigned() {
        const std::uint64_t v = next();
        return (v & 1) ? -static_cast<std::int64_t>((v + 1) / 2) : static_cast<std::int64_t>(v / 2);
    }
    std::uint32_t below(std::uint64_t limit, const char* what) {
        const std::uint64_t v = next();
        if (v >= limit) damaged(what);
        return static_cast<std::uint32_t>(v);
    }
    std::string_view take(std::size_t n) {
        if (bytes_.size() - at_ < n) damaged("the data ends early");
        const std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint32_t pieceRef(PieceKind kind, std::uint32_t index) {
    return (static_cast<std::uint32_t>(kind) << 30) | index;
}

class Unpacker {
  public:
    Unpacker(Reader& in, Table& t) : in_(in), t_(t) {}

    std::uint32_t piece(int depth) {
        if (depth > 30) damaged("pieces split too deep");
        switch (in_.below(4, "an unknown kind of piece")) {
            case 0: {
                const auto first = static_cast<std::uint32_t>(t_.children.size());
                t_.children.resize(first + 4);
                for (std::uint32_t i = 0; i < 4; ++i) t_.children[first + i] = piece(depth + 1);
                return pieceRef(PieceKind::split, first / 4);
            }
            case 1:
                return pieceRef(PieceKind::sea, 0);
            case 2:
                return pieceRef(PieceKind::zone,
                                in_.below(t_.zoneNames.size(), "a zone beyond the list"));
            default:
                return mixed();
        }
    }

  private:
    std::uint32_t mixed() {
        MixedPiece m{};
        const std::uint32_t zoneCount = in_.below(33, "a piece of more than 32 zones");
        if (zoneCount == 0) damaged("a mixed piece of no zone");
        m.zoneCount = static_cast<std::uint16_t>(zoneCount);
        m.firstZone = static_cast<std::uint32_t>(t_.pieceZones.size());
        for (std::uint32_t i = 0; i < zoneCount; ++i) {
            t_.pieceZones.push_back(static_cast<std::uint16_t>(
                in_.below(t_.zoneNames.size(), "a zone beyond the list")));
        }
        const std::uint64_t masks = zoneCount == 32 ? 0x100000000ull : (1ull << zoneCount);
        m.insideMask = in_.below(masks, "a zone mask beyond the piece's zones");
        const std::uint32_t runCount = in_.below(0x10000, "too many runs in a piece");
        m.runCount = static_cast<std::uint16_t>(runCount);
        m.firstRun = static_cast<std::uint32_t>(t_.runs.size());
        for (std::uint32_t i = 0; i < runCount; ++i) {
            const std::int64_t start = lastRunStart_ + in_.nextSigned();
            const std::uint64_t count = in_.next();
            // A run's last edge ends on a vertex of the list.
            if (start < 0 || count == 0 ||
                static_cast<std::uint64_t>(start) + count >= t_.vertices.size()) {
                damaged("a run of edges beyond the vertices");
            }
            lastRunStart_ = start;
            t_.runs.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(count),
                               in_.below(masks, "a zone mask beyond the piece's zones")});
        }
        t_.mixed.push_back(m);
        return pieceRef(PieceKind::mixed, static_cast<std::uint32_t>(t_.mixed.size() - 1));
    }

    Reader& in_;
    Table& t_;
    std::int64_t lastRunStart_ = 0;
};

}  // namespace

Table unpackTable(std::string_view packed) {
    const std::string bytes = inflated(packed);
    Reader in(bytes);
    Table t;
    const std::uint32_t zoneCount = in.below(0x10000, "too many zones");
    for (std::uint32_t i = 0; i < zoneCount; ++i) {
        t.zoneNames.emplace_back(in.take(in.below(256, "a zone name too long")));
    }
    const std::uint32_t vertexCount = in.below(0x40000000, "too many vertices");
    t.vertices.reserve(vertexCount);
    std::int64_t x = 0, y = 0;
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        x += in.nextSigned();
        y += in.nextSigned();
        if (x < -18000000 || x > 18000000 || y < -9000000 || y > 9000000) {
            damaged("a vertex off the earth");
        }
        t.vertices.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    Unpacker pieces(in, t);
    t.grid.reserve(gridColumns * gridRows);
    for (int i = 0; i < gridColumns * gridRows; ++i) t.grid.push_back(pieces.piece(0));
    if (!in.atEnd()) damaged("bytes left over");
    t.children.shrink_to_fit();
    t.mixed.shrink_to_fit();
    t.pieceZones.shrink_to_fit();
    t.runs.shrink_to_fit();
    return t;
}

const Table& table() {
    static const Table t = unpackTable(packedTable());
    return t;
}

}  // namespace quorvale::zones::boundaries
