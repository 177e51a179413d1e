/*
 * Serves moon and sun positions at any instant by interpolating between nodes on a fixed grid,
 * where node i stands at i times the step. Slow nodes hold the rotation matrix and, on demand, the
 * sun; a moon node is built with a matrix interpolated from the slow nodes, so asking for the moon
 * also fills the slow window. Both windows are contiguous deques, grown by nodeAt and trimmed by
 * dropBefore.
 */
#include "events/ephemeris_table.h"

#include <cmath>

namespace quorvale::events {

namespace {

// Grows the window of nodes [first, first + size) to hold index.
template <typename Node, typename Make>
Node& nodeAt(std::deque<Node>& nodes, long& first, long index, Make make) {
    // An empty window restarts at the index asked for; otherwise every node between the window and
    // the index is made too, since index - first must stay a valid position.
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

// Cubic Hermite through p0, v0 at s = 0 and p1, v1 at s = 1; the velocities
// are per day and the step is stepDays long.
Vec3 hermite(const BodyState& a, const BodyState& b, double s, double stepDays) {
    // At s = 0.5 the positions weigh 0.5 each and the velocities 0.125 and -0.125 times stepDays.
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = (s3 - 2 * s2 + s) * stepDays;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = (s3 - s2) * stepDays;
    return {h00 * a.position.x + h10 * a.velocity.x + h01 * b.position.x + h11 * b.velocity.x,
            h00 * a.position.y + h10 * a.velocity.y + h01 * b.position.y + h11 * b.velocity.y,
            h00 * a.position.z + h10 * a.velocity.z + h01 * b.position.z + h11 * b.velocity.z};
}

}  // namespace

EphemerisTable::SlowNode& EphemerisTable::slowNode(long index) {
    return nodeAt(slow_, slowFirst_, index, [](long i) {
        SlowNode node;
        node.toIntermediate = celestialToIntermediate(static_cast<double>(i) * slowStepSeconds);
        return node;
    });
}

const BodyState& EphemerisTable::sunNode(long index) {
    SlowNode& node = slowNode(index);
    // A slow node made only for its matrix has no sun yet; the costly series runs once, at the
    // first request.
    if (!node.haveSun) {
        node.sun = rotated(node.toIntermediate,
                           sunGcrs(static_cast<double>(index) * slowStepSeconds));
        node.haveSun = true;
    }
    return node.sun;
}

Matrix3 EphemerisTable::matrixAt(UtSeconds at) {
    // Floor, not truncation, keeps s in [0, 1) before 1970 too: at = -86400 gives -0.25, so i = -1
    // and s = 0.75.
    const long i = static_cast<long>(std::floor(at / slowStepSeconds));
    const double s = at / slowStepSeconds - static_cast<double>(i);
    const Matrix3 a = slowNode(i).toIntermediate;
    const Matrix3& b = slowNode(i + 1).toIntermediate;
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row][col] = a.m[row][col] + (b.m[row][col] - a.m[row][col]) * s;
    return r;
}

const EphemerisTable::MoonNode& EphemerisTable::moonNode(long index) {
    if (!moon_.empty() && index >= moonFirst_ &&
        index < moonFirst_ + static_cast<long>(moon_.size()))
        return moon_[static_cast<size_t>(index - moonFirst_)];
    return nodeAt(moon_, moonFirst_, index, [this](long i) {
        const UtSeconds at = static_cast<double>(i) * moonStepSeconds;
        return MoonNode{rotated(matrixAt(at), moonGcrs(at))};
    });
}

Vec3 EphemerisTable::moon(UtSeconds at) {
    const long i = static_cast<long>(std::floor(at / moonStepSeconds));
    const double s = at / moonStepSeconds - static_cast<double>(i);
    const BodyState a = moonNode(i).state;
    const BodyState& b = moonNode(i + 1).state;
    // The step goes in as days (0.5 here, 4 for the sun) to match velocities in au per day.
    return hermite(a, b, s, moonStepSeconds / 86400.0);
}

Vec3 EphemerisTable::sun(UtSeconds at) {
    const long i = static_cast<long>(std::floor(at / slowStepSeconds));
    const double s = at / slowStepSeconds - static_cast<double>(i);
    const BodyState a = sunNode(i);
    const BodyState& b = sunNode(i + 1);
    return hermite(a, b, s, slowStepSeconds / 86400.0);
}

void EphemerisTable::forgetBefore(UtSeconds at) {
    // The node at or just before the instant stays, as the left end of its interval: at = 100000
    // keeps moon node 2 and slow node 0.
    dropBefore(moon_, moonFirst_, static_cast<long>(std::floor(at / moonStepSeconds)));
    dropBefore(slow_, slowFirst_, static_cast<long>(std::floor(at / slowStepSeconds)));
}

}  // namespace quorvale::events
