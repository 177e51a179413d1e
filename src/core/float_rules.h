#pragma once
// How the program keeps its numbers: every named quantity is stored as a
// 32-bit float once computed, and every right-hand side is evaluated in
// double from the stored values. The minutes shown to the user depend on
// this, so each store goes through storeFloat() where the reader can see it.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/error_positions.h"
#include "platform/failure.h"

namespace quorvale {

// Rounds a double to the float it is stored as. A finite value too large for
// a float is a numeric overflow: no infinity or NaN is ever stored or shown.
inline float storeFloat(double value, int16_t position = ErrorPosition::numberConversion) {
    float stored = static_cast<float>(value);
    if (!std::isfinite(stored)) throw PlatformFailure{ErrorCode::overflow, position};
    return stored;
}

// Rounds to the nearest whole number, a half going to the even neighbour:
// how a float becomes a screen column, a pixel row or a table index.
inline double roundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace quorvale
