#pragma once
// The angle helpers of the sun and moon positions. Angles are held in
// degrees as 32-bit floats; sines, cosines and arctangents work in radians,
// degrees being divided by degreesPerRadian(), itself a stored float.
#include "core/error_positions.h"
#include "core/float_rules.h"

namespace quorvale {

// Every working quantity of the positions is stored through this.
inline float storeAngle(double value) { return storeFloat(value, ErrorPosition::dateArithmetic); }

// 45 / arctan(1) as a float: 57.29578.
float degreesPerRadian();
// 4 * arctan(1) as a float.
float halfTurnRadians();

double sinDegrees(double degrees);
double cosDegrees(double degrees);

// x brought into (0, modulus]: 0 and every whole multiple come out as the
// modulus itself, never 0. x is the stored float it is called with.
float wrapPositive(float x, float modulus);

// arctan(y / x), plus a half turn when x <= 0; radians.
double quadrantArctan(double y, double x);

// arcsin(x) = 2 arctan(x / (1 + sqrt(1 - x^2))); radians.
double arcsine(double x);

// The nearest multiple of 0.25, halves going up: floor(4x + 0.5) / 4.
float roundToQuarter(float x);

}  // namespace quorvale
