#include "events/ephemeris_table.h"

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

template <typename NodeOf>
Vec3 interpolate(EphemerisTable::Piece& piece, double stepSeconds, UtSeconds at, NodeOf node) {
    const double steps = at / stepSeconds;
    const long index = 2 * static_cast<long>(std::floor(steps / 2));
    if (piece.index != index) {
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
    const double s = steps - static_cast<double>(index);
    return {evaluate(piece.c[0], s), evaluate(piece.c[1], s), evaluate(piece.c[2], s)};
}

}  // namespace

const Matrix3& EphemerisTable::matrixNode(long index) {
    return nodeAt(matrices_, matricesFirst_, index, [](long i) {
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
        const UtSeconds at = static_cast<double>(i) * moonStepSeconds;
        return rotated(matrixAt(at), moonGcrs(at));
    });
}

const BodyState& EphemerisTable::sunNode(long index) {
    return nodeAt(sun_, sunFirst_, index, [this](long i) {
        const UtSeconds at = static_cast<double>(i) * sunStepSeconds;
        // Every sun node falls on a matrix node and on a moon node.
        BodyState s = rotated(matrixNode(std::lround(at / matrixStepSeconds)), sunGcrs(at));
        const BodyState& m = moonNode(std::lround(at / moonStepSeconds));
        s.position = {s.position.x - moonShare * m.position.x,
                      s.position.y - moonShare * m.position.y,
                      s.position.z - moonShare * m.position.z};
        s.velocity = {s.velocity.x - moonShare * m.velocity.x,
                      s.velocity.y - moonShare * m.velocity.y,
                      s.velocity.z - moonShare * m.velocity.z};
        return s;
    });
}

Vec3 EphemerisTable::moon(UtSeconds at) {
    return interpolate(moonPiece_, moonStepSeconds, at, [this](long i) { return moonNode(i); });
}

Vec3 EphemerisTable::sun(UtSeconds at) {
    const Vec3 smooth =
        interpolate(sunPiece_, sunStepSeconds, at, [this](long i) { return sunNode(i); });
    const Vec3 m = moon(at);
    return {smooth.x + moonShare * m.x, smooth.y + moonShare * m.y, smooth.z + moonShare * m.z};
}

void EphemerisTable::forgetBefore(UtSeconds at) {
    // Whole pieces only, so that the piece in use keeps its first node.
    auto pieceStart = [at](double step) {
        return 2 * static_cast<long>(std::floor(at / step / 2));
    };
    dropBefore(moon_, moonFirst_, pieceStart(moonStepSeconds));
    dropBefore(sun_, sunFirst_, pieceStart(sunStepSeconds));
    dropBefore(matrices_, matricesFirst_,
               static_cast<long>(std::floor(at / matrixStepSeconds)) - 2);
}

}  // namespace quorvale::events
