#pragma once
// The sun's place for the moon's corrections: a Keplerian orbit with the
// elements of epoch 1980 January 0.0, the epoch of the moon's elements.

namespace quorvale {

struct SunPosition {
    float meanAnomaly = 0;        // Ms, degrees in (0, 360]
    float eclipticLongitude = 0;  // λs, degrees in (0, 360], mean equinox of date
};

// t: days from 1980 January 0.0 UT (a stored float).
SunPosition computeSunPosition(float t);

}  // namespace quorvale
