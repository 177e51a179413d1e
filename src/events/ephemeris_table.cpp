#include "events/ephemeris_table.h"

#include <algorithm>
#include <cmath>

namespace quorvale::events {

namespace {

// The moon's share of the earth-moon mass: the earth stands this part of the
// moon's distance from the pair's barycentre (the mass ratio 81.30057).
constexpr double moonShare = 1 / (1 + 81.30057);

// Grows the window of nodes [first, first + size) to hold index.
template <typename Node, typename Make>
const Node& nodeAt(std::deque<Node>& nodes, long& first, long index, Make make) {
    if (nodes.empty()) {
        first = index;
        nodes.push_back(make(index));
    }
    while (index < first) nodes.push_front(make(--first));
    while (index >= first + static_cast<long>(nodes.size()))
        nodes.push_back(make(first + static_cast<long>(nodes.size())));
    return nodes[static_cast<size_t>(index - first)];
}

// Whether index is in the window or next to it, where filling the window
// up to it makes no node it would not make anyway.
template <typename Node>
bool nearWindow(const std::deque<Node>& nodes, long first, long index) {
    return !nodes.empty() && index >= first - 1 && index <= first + static_cast<long>(nodes.size());
}

// A node made ahead of the window, handed over (and let go) when the window
// reaches it.
template <typename Node>
bool takeAhead(std::vector<std::pair<long, Node>>& ahead, long index, Node& node) {
    for (auto it = ahead.begin(); it != ahead.end(); ++it) {
        if (it->first == index) {
            node = it->second;
            ahead.erase(it);
            return true;
        }
    }
    return false;
}

template <typename Node>
void dropAheadBefore(std::vector<std::pair<long, Node>>& ahead, long index) {
    std::erase_if(ahead, [index](const auto& kept) { return kept.first < index; });
}

template <typename Node>
void dropBefore(std::deque<Node>& nodes, long& first, long index) {
    while (!nodes.empty() && first < index) {
        nodes.pop_front();
        ++first;
    }
}

BodyState rotated(const Matrix3& r, const BodyState& s) {
    // The matrix turns by some 50 arc seconds a year; its own rate adds
    // nothing the interpolation would notice to the velocity.
    return {rotate(r, s.position), rotate(r, s.velocity)};
}

// Newton's divided differences on the doubled nodes 0, 0, 1, 1, 2, 2, with
// the velocities in units of the step.
void hermiteCoefficients(const double p[3], const double v[3], double out[6]) {
    const double d01 = p[1] - p[0], d12 = p[2] - p[1];
    const double a = d01 - v[0], b = v[1] - d01, c = d12 - v[1], d = v[2] - d12;
    const double ab = b - a, bc = (c - b) / 2, cd = d - c;
    const double abc = (bc - ab) / 2, bcd = (cd - bc) / 2;
    out[0] = p[0];
    out[1] = v[0];
    out[2] = a;
    out[3] = ab;
    out[4] = abc;
    out[5] = (bcd - abc) / 2;
}

double evaluate(const double c[6], double s) {
    return c[0] + s * (c[1] + s * (c[2] + (s - 1) * (c[3] + (s - 1) * (c[4] + (s - 2) * c[5]))));
}

// The value, as evaluate gives it bit for bit, and the derivative in s.
void evaluateWithSlope(const double c[6], double s, double& value, double& slope) {
    const double h4 = c[4] + (s - 2) * c[5];
    const double h3 = c[3] + (s - 1) * h4;
    const double h2 = c[2] + (s - 1) * h3;
    const double h1 = c[1] + s * h2;
    const double d3 = h4 + (s - 1) * c[5];
    const double d2 = h3 + (s - 1) * d3;
    const double d1 = h2 + s * d2;
    value = c[0] + s * h1;
    slope = h1 + s * d1;
}

// The first node of the piece that holds the instant steps (in steps from
// the epoch): an even one.
long pieceStart(double steps) { return 2 * static_cast<long>(std::floor(steps / 2)); }

template <typename NodeOf>
void makePiece(EphemerisTable::Piece& piece, double stepSeconds, long index, NodeOf node) {
    const double stepDays = stepSeconds / 86400.0;
    const BodyState n[3] = {node(index), node(index + 1), node(index + 2)};
    const double px[3] = {n[0].position.x, n[1].position.x, n[2].position.x};
    const double py[3] = {n[0].position.y, n[1].position.y, n[2].position.y};
    const double pz[3] = {n[0].position.z, n[1].position.z, n[2].position.z};
    const double vx[3] = {n[0].velocity.x * stepDays, n[1].velocity.x * stepDays,
                          n[2].velocity.x * stepDays};
    const double vy[3] = {n[0].velocity.y * stepDays, n[1].velocity.y * stepDays,
                          n[2].velocity.y * stepDays};
    const double vz[3] = {n[0].velocity.z * stepDays, n[1].velocity.z * stepDays,
                          n[2].velocity.z * stepDays};
    hermiteCoefficients(px, vx, piece.c[0]);
    hermiteCoefficients(py, vy, piece.c[1]);
    hermiteCoefficients(pz, vz, piece.c[2]);
    piece.index = index;
}

Vec3 positionOn(const double c[3][6], double s) {
    return {evaluate(c[0], s), evaluate(c[1], s), evaluate(c[2], s)};
}

Motion motionOn(const double c[3][6], double s, double stepSeconds) {
    Motion m;
    evaluateWithSlope(c[0], s, m.position.x, m.velocity.x);
    evaluateWithSlope(c[1], s, m.position.y, m.velocity.y);
    evaluateWithSlope(c[2], s, m.position.z, m.velocity.z);
    m.velocity = {m.velocity.x / stepSeconds, m.velocity.y / stepSeconds,
                  m.velocity.z / stepSeconds};
    return m;
}

// The piece that holds at, made if it is not the one in hand; s is the
// instant in the piece's own steps.
template <typename NodeOf>
const EphemerisTable::Piece& pieceAt(EphemerisTable::Piece& piece, double stepSeconds, UtSeconds at,
                                     double& s, NodeOf node) {
    const double steps = at / stepSeconds;
    const long index = pieceStart(steps);
    if (piece.index != index) makePiece(piece, stepSeconds, index, node);
    s = steps - static_cast<double>(index);
    return piece;
}

Vec3 withMoonShare(const Vec3& smooth, const Vec3& m) {
    return {smooth.x + moonShare * m.x, smooth.y + moonShare * m.y, smooth.z + moonShare * m.z};
}

Motion withMoonShare(const Motion& smooth, const Motion& m) {
    return {withMoonShare(smooth.position, m.position), withMoonShare(smooth.velocity, m.velocity)};
}

}  // namespace

const Matrix3& EphemerisTable::matrixNode(long index) {
    return nodeAt(matrices_, matricesFirst_, index, [this](long i) {
        Matrix3 kept;
        if (takeAhead(matricesAhead_, i, kept)) return kept;
        return celestialToIntermediate(static_cast<double>(i) * matrixStepSeconds);
    });
}

Matrix3 EphemerisTable::matrixAt(UtSeconds at) {
    const long i = static_cast<long>(std::floor(at / matrixStepSeconds));
    const double s = at / matrixStepSeconds - static_cast<double>(i);
    const Matrix3 a = matrixNode(i);
    const Matrix3& b = matrixNode(i + 1);
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row][col] = a.m[row][col] + (b.m[row][col] - a.m[row][col]) * s;
    return r;
}

const BodyState& EphemerisTable::moonNode(long index) {
    return nodeAt(moon_, moonFirst_, index, [this](long i) {
        BodyState kept;
        if (takeAhead(moonAhead_, i, kept)) return kept;
        const UtSeconds at = static_cast<double>(i) * moonStepSeconds;
        return rotated(matrixAt(at), moonGcrs(at));
    });
}

const BodyState& EphemerisTable::sunNode(long index) {
    return nodeAt(sun_, sunFirst_, index, [this](long i) {
        const UtSeconds at = static_cast<double>(i) * sunStepSeconds;
        // Every sun node falls on a matrix node and on a moon node, where
        // the moon's matrix is that node's own. A sun node lies up to 48
        // days from the moon's window: the two nodes it needs there are
        // made alone, not by filling the window up to them, and those ahead
        // are kept for the window to take when it comes.
        const long m = std::lround(at / moonStepSeconds), x = std::lround(at / matrixStepSeconds);
        Matrix3 r;
        BodyState moon;
        if (moon_.empty() || nearWindow(moon_, moonFirst_, m)) {
            r = matrixNode(x);
            moon = moonNode(m);
        } else {
            const bool matrixHeld = nearWindow(matrices_, matricesFirst_, x);
            r = matrixHeld ? matrixNode(x) : celestialToIntermediate(at);
            moon = rotated(r, moonGcrs(at));
            if (m > moonFirst_) {
                moonAhead_.push_back({m, moon});
                if (!matrixHeld && x > matricesFirst_) matricesAhead_.push_back({x, r});
            }
        }
        BodyState s = rotated(r, sunGcrs(at));
        s.position = {s.position.x - moonShare * moon.position.x,
                      s.position.y - moonShare * moon.position.y,
                      s.position.z - moonShare * moon.position.z};
        s.velocity = {s.velocity.x - moonShare * moon.velocity.x,
                      s.velocity.y - moonShare * moon.velocity.y,
                      s.velocity.z - moonShare * moon.velocity.z};
        return s;
    });
}

Vec3 EphemerisTable::moon(UtSeconds at) {
    if (span_ && span_->covers(at)) return span_->moon(at);
    double s = 0;
    const Piece& p =
        pieceAt(moonPiece_, moonStepSeconds, at, s, [this](long i) { return moonNode(i); });
    return positionOn(p.c, s);
}

Vec3 EphemerisTable::sun(UtSeconds at) {
    if (span_ && span_->covers(at)) return span_->sun(at);
    double s = 0;
    const Piece& p =
        pieceAt(sunPiece_, sunStepSeconds, at, s, [this](long i) { return sunNode(i); });
    const Vec3 smooth = positionOn(p.c, s);
    return withMoonShare(smooth, moon(at));
}

Motion EphemerisTable::moonMotion(UtSeconds at) {
    if (span_ && span_->covers(at)) return span_->moonMotion(at);
    double s = 0;
    const Piece& p =
        pieceAt(moonPiece_, moonStepSeconds, at, s, [this](long i) { return moonNode(i); });
    return motionOn(p.c, s, moonStepSeconds);
}

Motion EphemerisTable::sunMotion(UtSeconds at) {
    if (span_ && span_->covers(at)) return span_->sunMotion(at);
    double s = 0;
    const Piece& p =
        pieceAt(sunPiece_, sunStepSeconds, at, s, [this](long i) { return sunNode(i); });
    const Motion smooth = motionOn(p.c, s, sunStepSeconds);
    return withMoonShare(smooth, moonMotion(at));
}

void EphemerisTable::forgetBefore(UtSeconds at) {
    // Whole pieces only, so that the piece in use keeps its first node.
    dropBefore(moon_, moonFirst_, pieceStart(at / moonStepSeconds));
    dropBefore(sun_, sunFirst_, pieceStart(at / sunStepSeconds));
    dropBefore(matrices_, matricesFirst_,
               static_cast<long>(std::floor(at / matrixStepSeconds)) - 2);
    dropAheadBefore(moonAhead_, moonFirst_);
    dropAheadBefore(matricesAhead_, matricesFirst_);
}

EphemerisSpan::EphemerisSpan(UtSeconds from, UtSeconds to) {
    constexpr double moonStep = EphemerisTable::moonStepSeconds;
    constexpr double sunStep = EphemerisTable::sunStepSeconds;
    sunFirst_ = pieceStart(from / sunStep);
    const long sunLast = pieceStart(to / sunStep);
    moonFirst_ = pieceStart(from / moonStep);
    const long moonLast = pieceStart(to / moonStep);
    moon_.reserve(static_cast<std::size_t>((moonLast - moonFirst_) / 2 + 1));
    sun_.reserve(static_cast<std::size_t>((sunLast - sunFirst_) / 2 + 1));
    // One table walks the span forward, so that each node is made once;
    // each piece is asked for at its middle, which no rounding moves out.
    // The moon's window is begun first, so that the sun's first node, up to
    // 48 days before it, takes its moon node alone.
    EphemerisTable table;
    table.moon((static_cast<double>(moonFirst_) + 1) * moonStep);
    long sunNext = sunFirst_;
    for (long m = moonFirst_; m <= moonLast; m += 2) {
        const UtSeconds pieceEnd = static_cast<double>(m + 2) * moonStep;
        while (sunNext <= sunLast && static_cast<double>(sunNext) * sunStep < pieceEnd) {
            table.sun((static_cast<double>(sunNext) + 1) * sunStep);
            sun_.push_back({});
            std::copy(&table.sunPiece_.c[0][0], &table.sunPiece_.c[0][0] + 18,
                      &sun_.back().c[0][0]);
            sunNext += 2;
        }
        table.moon((static_cast<double>(m) + 1) * moonStep);
        moon_.push_back({});
        std::copy(&table.moonPiece_.c[0][0], &table.moonPiece_.c[0][0] + 18, &moon_.back().c[0][0]);
        table.forgetBefore(static_cast<double>(m) * moonStep);
    }
    from_ = std::max(static_cast<double>(moonFirst_) * moonStep,
                     static_cast<double>(sunFirst_) * sunStep);
    to_ = std::min(static_cast<double>(moonLast + 2) * moonStep,
                   static_cast<double>(sunLast + 2) * sunStep);
}

Vec3 EphemerisSpan::moon(UtSeconds at) const {
    const double steps = at / EphemerisTable::moonStepSeconds;
    const long index = pieceStart(steps);
    return positionOn(moon_[static_cast<std::size_t>((index - moonFirst_) / 2)].c,
                      steps - static_cast<double>(index));
}

Vec3 EphemerisSpan::sun(UtSeconds at) const {
    const double steps = at / EphemerisTable::sunStepSeconds;
    const long index = pieceStart(steps);
    const Vec3 smooth = positionOn(sun_[static_cast<std::size_t>((index - sunFirst_) / 2)].c,
                                   steps - static_cast<double>(index));
    return withMoonShare(smooth, moon(at));
}

Motion EphemerisSpan::moonMotion(UtSeconds at) const {
    const double steps = at / EphemerisTable::moonStepSeconds;
    const long index = pieceStart(steps);
    return motionOn(moon_[static_cast<std::size_t>((index - moonFirst_) / 2)].c,
                    steps - static_cast<double>(index), EphemerisTable::moonStepSeconds);
}

Motion EphemerisSpan::sunMotion(UtSeconds at) const {
    const double steps = at / EphemerisTable::sunStepSeconds;
    const long index = pieceStart(steps);
    const Motion smooth =
        motionOn(sun_[static_cast<std::size_t>((index - sunFirst_) / 2)].c,
                 steps - static_cast<double>(index), EphemerisTable::sunStepSeconds);
    return withMoonShare(smooth, moonMotion(at));
}

}  // namespace quorvale::events
