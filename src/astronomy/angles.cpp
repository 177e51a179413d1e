#include "astronomy/angles.h"

#include <cmath>

namespace quorvale {

float degreesPerRadian() {
    static const float r = storeAngle(45.0 / std::atan(1.0));
    return r;
}

float halfTurnRadians() {
    static const float pi = storeAngle(4.0 * std::atan(1.0));
    return pi;
}

double sinDegrees(double degrees) { return std::sin(degrees / degreesPerRadian()); }

double cosDegrees(double degrees) { return std::cos(degrees / degreesPerRadian()); }

float wrapPositive(float x, float modulus) {
    // Subtracting or adding the modulus one turn at a time is exact in
    // floats, and so is x - k * modulus in double: both leave the same value.
    // A quotient rounded up to the next whole k only leaves the remainder one
    // turn low, and the turn added back restores it exactly. Only the last
    // step into (0, modulus] can round, once, as the loop's would.
    const double m = modulus;
    double r = x - m * std::floor(x / m);
    if (r <= 0) r += m;
    return storeAngle(r);
}

double quadrantArctan(double y, double x) {
    double angle = std::atan(y / x);
    if (x <= 0) angle += halfTurnRadians();
    return angle;
}

double arcsine(double x) { return 2.0 * std::atan(x / (1.0 + std::sqrt(1.0 - x * x))); }

float roundToQuarter(float x) { return storeAngle(std::floor(4.0 * x + 0.5) / 4.0); }

}  // namespace quorvale
