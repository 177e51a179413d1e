#pragma once
// The moon and the sun seen from the earth's centre, straight from ERFA.
// These calls are the costly part of the engine (the sun's series alone takes
// about 40 us); the event search reads them through the interpolating table
// in ephemeris_table.h.
#include <cmath>

#include "events/events.h"

namespace quorvale::events {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct BodyState {
    Vec3 position;  // au
    Vec3 velocity;  // au per day
};

// GCRS, apparent: the moon shifted back by its light time from the earth's
// centre (the annual aberration and the barycentric light time cancel for a
// body that travels with the earth), the sun with the light time and the
// annual aberration of the earth's barycentric velocity.
BodyState moonGcrs(UtSeconds at);
BodyState sunGcrs(UtSeconds at);

// The rotation from the GCRS to the celestial intermediate system of date
// (IAU 2000B nutation, its error under a milliarcsecond), whose x axis is
// the CIO, so that the hour angle follows from the earth rotation angle.
struct Matrix3 {
    double m[3][3] = {};
};
Matrix3 celestialToIntermediate(UtSeconds at);

Vec3 rotate(const Matrix3& r, const Vec3& v);
double length(const Vec3& v);

inline constexpr double twoPi = 2 * M_PI;
double wrapAngle(double a);  // to (-pi, pi]

// Geocentric ecliptic longitudes of date of the moon and the sun, radians;
// the longitudes' difference is what the phases count.
struct EclipticLongitudes {
    double moonRad = 0;
    double sunRad = 0;
    BodyState moon;  // GCRS, as above
    BodyState sun;
};
EclipticLongitudes eclipticLongitudes(UtSeconds at);

}  // namespace quorvale::events
