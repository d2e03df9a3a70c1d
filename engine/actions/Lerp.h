// Interpolation shared by the interval actions: from a start value to an end
// value by progress t, landing exactly on the end value at t = 1 (a + (b - a)
// alone can miss it by a rounding step), and extrapolating outside [0, 1]
// for overshooting eases. 8-bit channels are rounded and clamped to 0..255.
#pragma once

#include "engine/core/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::lerp {

inline float value(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

inline Vec2 point(const Vec2& from, const Vec2& to, float t) {
    return {value(from.x, to.x, t), value(from.y, to.y, t)};
}

inline uint8_t channel(uint8_t from, uint8_t to, float t) {
    const float v = value(static_cast<float>(from), static_cast<float>(to), t);
    // Rounded half away from zero and clamped, as lround and a clamp give,
    // without the library call: in double, v + 0.5 is exact for a float of
    // this size, and cutting a positive number is its floor.
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= 255.0f) {
        return 255;
    }
    return static_cast<uint8_t>(static_cast<double>(v) + 0.5);
}

inline Color3B color(const Color3B& from, const Color3B& to, float t) {
    return {channel(from.r, to.r, t), channel(from.g, to.g, t), channel(from.b, to.b, t)};
}

} // namespace engine::lerp
