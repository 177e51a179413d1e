#pragma once
// The moon's declination at the moment a date ends at the active location:
// a low-precision lunar theory with epoch 1980 January 0.0.
#include "core/location.h"

namespace quorvale {

// Every working quantity of the lunar theory, each a stored float, degrees.
struct MoonWorking {
    float t = 0;                   // days from 1980 January 0.0 UT
    float meanLongitude = 0;       // l
    float meanAnomaly = 0;         // Mm
    float nodeLongitude = 0;       // N
    float evection = 0;            // Ev
    float annualEquation = 0;      // Ae
    float thirdCorrection = 0;     // A3
    float correctedAnomaly = 0;    // Mm′
    float correctedLongitude = 0;  // l′
    float trueLongitude = 0;       // l″
    float correctedNode = 0;       // N′
    float argumentOfLatitude = 0;  // u
    float eclipticLongitude = 0;   // λm
    float eclipticLatitude = 0;    // βm
    float declination = 0;         // δ, not yet rounded
};

// The instant the civil date ends on the location's mean-solar clock (one
// hour ahead when daylight time is observed: declinationKeepsDaylight), in
// days from 1980 January 0.0 UT.
float moonInstant(float daysSince1980, float longitude, DaylightFlag daylightFlag);

// The lunar theory at instant t, with the sun's ecliptic longitude λs and
// mean anomaly Ms of that instant.
MoonWorking computeMoonPosition(float t, float sunLongitude, float sunMeanAnomaly);

// The declination at the end of the date, rounded to a quarter degree:
// positive north.
float computeMoonDeclination(float daysSince1980, float longitude, DaylightFlag daylightFlag);

}  // namespace quorvale
