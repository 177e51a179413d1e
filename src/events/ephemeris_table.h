#pragma once
// The moon and the sun in the celestial intermediate system, interpolated.
//
// The moon's series is evaluated every 12 hours, the sun's and the
// precession-nutation every 4 days, on a fixed grid of UT (00:00 and 12:00),
// so that every search over the same instants sees the same positions. A
// cubic Hermite polynomial through the positions and velocities at the ends
// of a 12-hour step keeps the moon within about 0.1 arc second of its series
// (the error grows as the fourth power of the step); over 4 days the same
// holds for the sun. The matrix is interpolated linearly: its short nutation
// terms move it by under 0.1 arc second from the straight line in 4 days.
//
// The nodes are made when first asked for and kept in a window that the
// search moves forward with forgetBefore, so memory stays flat however long
// the span.
#include <deque>

#include "events/geocentric_positions.h"

namespace quorvale::events {

class EphemerisTable {
public:
    Vec3 moon(UtSeconds at);  // au, geocentric, intermediate system
    Vec3 sun(UtSeconds at);
    // Nodes wholly before the instant are dropped; asking for them again
    // makes them anew.
    void forgetBefore(UtSeconds at);

    static constexpr double moonStepSeconds = 43200.0;
    static constexpr double slowStepSeconds = 4 * 86400.0;

private:
    struct MoonNode {
        BodyState state;  // intermediate system
    };
    struct SlowNode {
        Matrix3 toIntermediate;
        bool haveSun = false;  // the sun's series only when the sun is asked for
        BodyState sun;         // intermediate system
    };

    SlowNode& slowNode(long index);
    const BodyState& sunNode(long index);
    const MoonNode& moonNode(long index);
    Matrix3 matrixAt(UtSeconds at);

    std::deque<SlowNode> slow_;
    long slowFirst_ = 0;
    std::deque<MoonNode> moon_;
    long moonFirst_ = 0;
};

}  // namespace quorvale::events
