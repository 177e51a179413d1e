#pragma once
// The moon and the sun in the celestial intermediate system, interpolated.
//
// The moon's series is evaluated every 32 hours, the sun's every 24 days and
// the precession-nutation every 8, on a fixed grid of UT (from 1970-01-01
// 00:00), so that every search over the same instants sees the same
// positions. Over two steps a quintic Hermite polynomial passes through the
// three nodes' positions and velocities; its error grows as the sixth power
// of the step. Measured against the series from 1940 to 2060: the moon
// within 0.25 arc second (the series' own error is up to 18), the sun within
// 0.5; a second of arc is some 0.07 s of time in a rise on the equator.
// The sun is interpolated without the earth's monthly swing about the
// earth-moon barycentre (6 arc seconds, too quick for 24-day steps): what is
// interpolated is the sun less the moon's position times the moon's share of
// the pair's mass, a smooth orbit, and the moon's part is added back from the
// moon's own interpolation. The matrix is interpolated linearly: its short
// nutation terms (the largest 0.2 arc second, of 13.7 days) move it by under
// 0.2 arc second from the straight line in 8 days.
//
// The nodes are made when first asked for and kept in a window that the
// search moves forward with forgetBefore, so memory stays flat however long
// the span. An EphemerisSpan holds the pieces of a whole span, made at once
// and then only read, for every place and thread that searches inside it;
// a table given one reads its pieces there and makes its own only outside.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "events/geocentric_positions.h"

namespace quorvale::events {

class EphemerisSpan;

// A position and its rate from the interpolating polynomial.
struct Motion {
    Vec3 position;  // au
    Vec3 velocity;  // au per second
};

class EphemerisTable {
  public:
    EphemerisTable() = default;
    // span: read for every instant it covers; it must outlive the table.
    explicit EphemerisTable(const EphemerisSpan* span) : span_(span) {}

    Vec3 moon(UtSeconds at);  // au, geocentric, intermediate system
    Vec3 sun(UtSeconds at);
    // The same positions with their rates, the polynomial's derivative.
    Motion moonMotion(UtSeconds at);
    Motion sunMotion(UtSeconds at);
    // Nodes wholly before the instant are dropped; asking for them again
    // makes them anew.
    void forgetBefore(UtSeconds at);
    // The nodes held now, of all three kinds.
    std::size_t nodesHeld() const {
        return matrices_.size() + moon_.size() + sun_.size() + moonAhead_.size() +
               matricesAhead_.size();
    }

    static constexpr double moonStepSeconds = 32 * 3600.0;
    static constexpr double sunStepSeconds = 24 * 86400.0;
    static constexpr double matrixStepSeconds = 8 * 86400.0;

    // The quintic through three nodes, in the step's own time s = 0 .. 2.
    struct Piece {
        long index = -1;  // of the first node, an even one; -1 before any
        double c[3][6] = {};
    };

  private:
    friend class EphemerisSpan;
    Matrix3 matrixAt(UtSeconds at);
    const Matrix3& matrixNode(long index);
    const BodyState& moonNode(long index);
    const BodyState& sunNode(long index);

    std::deque<Matrix3> matrices_;
    long matricesFirst_ = 0;
    std::deque<BodyState> moon_;
    long moonFirst_ = 0;
    std::deque<BodyState> sun_;
    long sunFirst_ = 0;
    // Nodes a sun node needed ahead of the window: a few, until it comes.
    std::vector<std::pair<long, BodyState>> moonAhead_;
    std::vector<std::pair<long, Matrix3>> matricesAhead_;
    Piece moonPiece_, sunPiece_;
    const EphemerisSpan* span_ = nullptr;
};

// Every piece of the moon and the sun from before from to after to, made
// once: the same positions, bit for bit, as a table of its own gives. Some
// 20 KB a year of span. Read-only once made: any number of threads may
// read one at once.
class EphemerisSpan {
  public:
    // Given: from <= to, UT seconds (a span of any length: its memory grows
    // with it). Covers at least [from, to).
    EphemerisSpan(UtSeconds from, UtSeconds to);

    bool covers(UtSeconds at) const { return at >= from_ && at < to_; }
    UtSeconds from() const { return from_; }
    UtSeconds to() const { return to_; }
    // Given: at inside the span. Returns what EphemerisTable does.
    Vec3 moon(UtSeconds at) const;
    Vec3 sun(UtSeconds at) const;
    Motion moonMotion(UtSeconds at) const;
    Motion sunMotion(UtSeconds at) const;

  private:
    struct Coefficients {
        double c[3][6];
    };
    std::vector<Coefficients> moon_, sun_;
    long moonFirst_ = 0, sunFirst_ = 0;  // the first piece's first node
    UtSeconds from_ = 0, to_ = 0;
};

}  // namespace quorvale::events
