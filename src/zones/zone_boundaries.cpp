/*
 * Checks the built-in zone table and turns its packed cells into pieces a lookup can walk.
 * openTable slices the bytes into grid, cell starts, names and packed cells, without inflating any
 * cell. unpackCell inflates one cell and reads its vertices, then its tree of pieces through
 * Unpacker, which appends to the vectors of one CellPieces. unpackAndKeep publishes the result
 * through an atomic pointer in the Table, so threads share it without a lock. Inconsistent data
 * ends in damaged, which throws.
 */
#include "zones/zone_boundaries.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace quorvale::zones::boundaries {
namespace {

constexpr std::string_view mark = "QVZ2";
constexpr std::size_t headerSize = 16;
// A packed cell unpacks to at most this many bytes (the largest of the table
// holds some 54 KB).
constexpr std::uint64_t maxCellBytes = 1 << 24;

[[noreturn]] void damaged(const char* what) {
    throw std::runtime_error(std::string("zone table: ") + what);
}

// Puts the little-endian value together byte by byte, so neither the machine's byte order nor the
// alignment matters. It does not check the range: the caller must know that four bytes lie at that
// place.
std::uint32_t u32At(std::string_view bytes, std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Unsigned LEB128 values, signed ones zigzagged.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Seven bits a byte, lowest first, the top bit saying that more follow: AC 02 gives 0x2C + (2
    // << 7) = 300. Ten bytes are the most it takes.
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
    // A signed value of at most limit either way.
    std::int64_t nextSigned(std::int64_t limit, const char* what) {
        const std::uint64_t v = next();
        if (v / 2 > static_cast<std::uint64_t>(limit)) damaged(what);
        // Odd values are the negative ones: 5 gives -3 and 6 gives 3. The check above comes first,
        // so v + 1 cannot wrap.
        return (v & 1) ? -static_cast<std::int64_t>((v + 1) / 2) : static_cast<std::int64_t>(v / 2);
    }
    // The limit itself is refused. Callers pass at most 2^32, so the cast loses nothing.
    std::uint32_t below(std::uint64_t limit, const char* what) {
        const std::uint64_t v = next();
        if (v >= limit) damaged(what);
        return static_cast<std::uint32_t>(v);
    }
    std::size_t at() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A zlib stream that must inflate to exactly length bytes.
std::string inflated(std::string_view packed, std::size_t length) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) damaged("zlib would not start");
    std::string out(length, '\0');
    // zlib declares its input pointer non-const but does not write through it, hence the
    // const_cast.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    // Reaching the end of the stream is not enough: input left over, or output short of the stated
    // length, also counts as damage. The verdict is taken before inflateEnd so that zlib's memory
    // is freed before damaged throws.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!whole) damaged("a cell's packed data is cut short or damaged");
    return out;
}

// The inverse of kindOf and indexOf: zone 5 becomes 0x80000005. The index must fit in 30 bits or
// it would spill into the kind.
std::uint32_t pieceRef(PieceKind kind, std::uint32_t index) {
    return (static_cast<std::uint32_t>(kind) << 30) | index;
}

class Unpacker {
  public:
    Unpacker(Reader& in, std::size_t zoneCount, CellPieces& c)
        : in_(in), zoneCount_(zoneCount), c_(c) {}

    // Reads one piece and, for a split one, its four children depth first. The depth limit keeps
    // damaged data from exhausting the stack.
    std::uint32_t piece(int depth) {
        if (depth > 30) damaged("pieces split too deep");
        switch (in_.below(4, "an unknown kind of piece")) {
            case 0: {
                const auto first = static_cast<std::uint32_t>(c_.children.size());
                // The four places are taken before the children are read, so siblings stay
                // adjacent while deeper splits append after them. The vector grows by fours alone,
                // which makes first / 4 exact.
                c_.children.resize(first + 4);
                // In an assignment the right side is evaluated first (since C++17), so the element
                // is looked up after the nested calls may have moved the vector's storage.
                for (std::uint32_t i = 0; i < 4; ++i) c_.children[first + i] = piece(depth + 1);
                return pieceRef(PieceKind::split, first / 4);
            }
            case 1:
                return pieceRef(PieceKind::sea, 0);
            case 2:
                return pieceRef(PieceKind::zone, in_.below(zoneCount_, "a zone beyond the list"));
            default:
                return mixed();
        }
    }

  private:
    // Reads the zone list, the mask at the reference point, then the runs. No other piece is read
    // in between, so a piece's zones and runs are contiguous and a first index with a count
    // describes them.
    std::uint32_t mixed() {
        MixedPiece m{};
        const std::uint32_t zoneCount = in_.below(33, "a piece of more than 32 zones");
        if (zoneCount == 0) damaged("a mixed piece of no zone");
        m.zoneCount = static_cast<std::uint16_t>(zoneCount);
        m.firstZone = static_cast<std::uint32_t>(c_.pieceZones.size());
        for (std::uint32_t i = 0; i < zoneCount; ++i) {
            c_.pieceZones.push_back(
                static_cast<std::uint16_t>(in_.below(zoneCount_, "a zone beyond the list")));
        }
        // One past the largest mask: 3 zones give 8, so just bits 0 to 2 may be set. A higher bit
        // would lead a lookup beyond the piece's zones. It takes 64 bits because 32 zones give
        // 2^32.
        const std::uint64_t masks = zoneCount == 32 ? 0x100000000ull : (1ull << zoneCount);
        m.insideMask = in_.below(masks, "a zone mask beyond the piece's zones");
        const std::uint32_t runCount = in_.below(0x10000, "too many runs in a piece");
        m.runCount = static_cast<std::uint16_t>(runCount);
        m.firstRun = static_cast<std::uint32_t>(c_.runs.size());
        for (std::uint32_t i = 0; i < runCount; ++i) {
            // Starts are stored as differences from the previous run's start, carried on from
            // piece to piece within the cell; the pieces must therefore be read in stored order.
            const std::int64_t start =
                lastRunStart_ + in_.nextSigned(0x40000000, "a run of edges beyond the vertices");
            const std::uint64_t count = in_.next();
            // A run's last edge ends on a vertex of the list.
            if (start < 0 || count == 0 || count >= c_.vertices.size() ||
                static_cast<std::uint64_t>(start) + count >= c_.vertices.size()) {
                damaged("a run of edges beyond the vertices");
            }
            lastRunStart_ = start;
            c_.runs.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(count),
                               in_.below(masks, "a zone mask beyond the piece's zones")});
        }
        c_.mixed.push_back(m);
        return pieceRef(PieceKind::mixed, static_cast<std::uint32_t>(c_.mixed.size() - 1));
    }

    Reader& in_;
    std::size_t zoneCount_;
    CellPieces& c_;
    std::int64_t lastRunStart_ = 0;
};

}  // namespace

// Layout: a 16-byte header (mark, zone count, cell count, length of the names), the grid, the cell
// starts, the names, the packed cells. The views point into bytes.
Table openTable(std::string_view bytes) {
    if (bytes.size() < headerSize || bytes.substr(0, mark.size()) != mark) {
        damaged("not a zone table");
    }
    Table t;
    const std::uint32_t zoneCount = u32At(bytes, 4);
    t.cellCount = u32At(bytes, 8);
    const std::uint32_t nameBytes = u32At(bytes, 12);
    // Pieces keep a zone in 16 bits, and a packed cell in 30.
    if (zoneCount == 0 || zoneCount > 0x10000) damaged("too many zones");
    if (t.cellCount >= 0x40000000u) damaged("too many packed cells");
    const std::uint64_t gridBytes = 4ull * gridColumns * gridRows;
    const std::uint64_t startBytes = 4ull * (t.cellCount + 1ull);
    // Summed in 64 bits, so large counts from the header cannot wrap. It must precede the slicing,
    // since substr shortens a range that runs past the end without complaint.
    if (bytes.size() - headerSize < gridBytes + startBytes + nameBytes) {
        damaged("the data ends early");
    }
    t.grid = bytes.substr(headerSize, gridBytes);
    t.cellStarts = bytes.substr(headerSize + gridBytes, startBytes);
    const std::string_view names = bytes.substr(headerSize + gridBytes + startBytes, nameBytes);
    t.cellBytes = bytes.substr(headerSize + gridBytes + startBytes + nameBytes);
    // The extra last start is the end of the last cell. The other starts are checked in
    // unpackCell, when their cell is needed.
    if (u32At(t.cellStarts, 4ull * t.cellCount) != t.cellBytes.size()) {
        damaged("the packed cells are cut short or run on");
    }
    t.zoneNames.reserve(zoneCount);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < zoneCount; ++i) {
        if (at >= names.size()) damaged("the zone names end early");
        // Each name follows a byte with its length, so at has already moved past that byte when
        // the rest is measured.
        const auto length = static_cast<unsigned char>(names[at++]);
        if (names.size() - at < length) damaged("the zone names end early");
        t.zoneNames.push_back(names.substr(at, length));
        at += length;
    }
    if (at != names.size()) damaged("bytes left over after the zone names");
    t.unpacked = std::make_unique<UnpackedCell[]>(t.cellCount);
    return t;
}

// gridPiece accepts any sea piece, so the default case stands for a mixed one, which is valid just
// inside a packed cell.
void refuseGridPiece(std::uint32_t piece) {
    switch (kindOf(piece)) {
        case PieceKind::split:
            damaged("a packed cell beyond the list");
        case PieceKind::zone:
            damaged("a zone beyond the list");
        default:
            damaged("a mixed piece in the grid");
    }
}

CellPieces unpackCell(const Table& t, std::uint32_t cell) {
    if (cell >= t.cellCount) damaged("a packed cell beyond the list");
    const std::uint32_t begin = u32At(t.cellStarts, 4ull * cell);
    const std::uint32_t end = u32At(t.cellStarts, 4ull * cell + 4);
    if (begin > end || end > t.cellBytes.size()) damaged("a packed cell out of place");
    const std::string_view packed = t.cellBytes.substr(begin, end - begin);
    Reader lengthReader(packed);
    // The unpacked length stands before the zlib stream, uncompressed. It is checked against the
    // maximum before inflated allocates that much.
    const std::uint64_t length = lengthReader.next();
    if (length > maxCellBytes) damaged("a packed cell too large");
    const std::string bytes =
        inflated(packed.substr(lengthReader.at()), static_cast<std::size_t>(length));

    Reader in(bytes);
    CellPieces c;
    // Each vertex takes two bytes at least.
    const std::uint32_t vertexCount = in.below(bytes.size() / 2 + 1, "too many vertices");
    c.vertices.reserve(vertexCount);
    std::int64_t x = 0, y = 0;
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        // Each vertex is stored as its difference from the one before, the first from (0, 0). A
        // step can span the whole earth, but the sum must stay on it.
        x += in.nextSigned(36000000, "a vertex off the earth");
        y += in.nextSigned(18000000, "a vertex off the earth");
        if (x < -18000000 || x > 18000000 || y < -9000000 || y > 9000000) {
            damaged("a vertex off the earth");
        }
        c.vertices.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    // The vertices must be complete by now: mixed checks its runs against their number.
    Unpacker pieces(in, t.zoneNames.size(), c);
    c.root = pieces.piece(0);
    if (!in.atEnd()) damaged("bytes left over in a packed cell");
    // The cell stays in memory as long as the table, so spare capacity is given back; vertices was
    // reserved at its exact size.
    c.children.shrink_to_fit();
    c.mixed.shrink_to_fit();
    c.pieceZones.shrink_to_fit();
    c.runs.shrink_to_fit();
    return c;
}

const CellPieces& unpackAndKeep(const Table& t, std::uint32_t cell) {
    if (cell >= t.cellCount) damaged("a packed cell beyond the list");
    // The slot can be set through a const Table because unpacked points to the cells rather than
    // containing them.
    std::atomic<const CellPieces*>& kept = t.unpacked[cell].pieces;
    if (const CellPieces* c = kept.load(std::memory_order_acquire)) return *c;
    // Threads that meet here each unpack the cell; the first one's is kept.
    auto fresh = std::make_unique<const CellPieces>(unpackCell(t, cell));
    const CellPieces* first = nullptr;
    // On success the slot owns the pieces and ~UnpackedCell deletes them. On failure first
    // receives the other thread's pointer, the acquire order makes its contents visible here, and
    // fresh frees the duplicate.
    if (kept.compare_exchange_strong(first, fresh.get(), std::memory_order_acq_rel,
                                     std::memory_order_acquire)) {
        return *fresh.release();
    }
    return *first;
}

// The language runs a local static's initialisation once even when threads race. If openTable
// throws, the next call tries again.
const Table& table() {
    static const Table t = openTable(packedTable());
    return t;
}

}  // namespace quorvale::zones::boundaries
