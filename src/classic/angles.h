#pragma once
// The angle helpers of the sun and moon positions. Angles are held in
// degrees as 32-bit floats; sines, cosines and arctangents work in radians,
// degrees being divided by degreesPerRadian(), itself a stored float.
//
// All of them are inline, with the two constants known at compile time: a
// sine and a cosine of the same angle then become one sincos, and no call or
// guarded static stands between the steps of the lunar theory.
#include <cmath>

#include "core/error_positions.h"
#include "core/float_rules.h"

namespace quorvale {

// Every working quantity of the positions is stored through this.
inline float storeAngle(double value) { return storeFloat(value, ErrorPosition::dateArithmetic); }

// 45 / arctan(1) as a float: 57.29578, and 4 * arctan(1) as a float. Written
// as the floats they round to; the test of the angles checks both against
// the arctangent.
inline constexpr float degreesPerRadianFloat = 57.29578f;
inline constexpr float halfTurnRadiansFloat = 3.14159265f;

inline float degreesPerRadian() { return degreesPerRadianFloat; }
inline float halfTurnRadians() { return halfTurnRadiansFloat; }

inline double sinDegrees(double degrees) { return std::sin(degrees / degreesPerRadianFloat); }
inline double cosDegrees(double degrees) { return std::cos(degrees / degreesPerRadianFloat); }

// x brought into (0, modulus]: 0 and every whole multiple come out as the
// modulus itself, never 0. x is the stored float it is called with.
inline float wrapPositive(float x, float modulus) {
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

// arctan(y / x), plus a half turn when x <= 0; radians.
inline double quadrantArctan(double y, double x) {
    double angle = std::atan(y / x);
    if (x <= 0) angle += halfTurnRadiansFloat;
    return angle;
}

// arcsin(x) = 2 arctan(x / (1 + sqrt(1 - x^2))); radians.
inline double arcsine(double x) { return 2.0 * std::atan(x / (1.0 + std::sqrt(1.0 - x * x))); }

// The nearest multiple of 0.25, halves going up: floor(4x + 0.5) / 4.
inline float roundToQuarter(float x) { return storeAngle(std::floor(4.0 * x + 0.5) / 4.0); }

}  // namespace quorvale
