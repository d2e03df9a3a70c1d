// Rounding half away from zero (what std::lround and std::round do for a
// float) inline, for the renderer's command building, where the library
// calls were a good part of preparing a moving picture's quad.
//
// Below 2^23 a float keeps its fraction exactly when its whole part (the
// truncating conversion) is taken off, so comparing that fraction with a
// half rounds exactly as the library does; larger magnitudes (whole
// numbers already), infinities and NaN go to the library, so every input
// gives the library's answer, to the bit (signed zeros included).
#pragma once

#include <cmath>

namespace engine {

/// std::lround(x) for a float.
inline long roundToLong(float x) {
    if (!(std::abs(x) < 8388608.0f)) {
        return std::lround(x);
    }
    const long whole = static_cast<long>(x);
    const float fraction = x - static_cast<float>(whole);
    return fraction >= 0.5f ? whole + 1 : fraction <= -0.5f ? whole - 1 : whole;
}

/// std::round(x) for a float.
inline float roundToWhole(float x) {
    if (!(std::abs(x) < 8388608.0f)) {
        return std::round(x);
    }
    // A whole result of 0 takes x's sign, as std::round gives it.
    return std::copysign(static_cast<float>(roundToLong(x)), x);
}

} // namespace engine
