#include "engine/actions/Easing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace engine::easing {

namespace {

float sanitizeRate(float rate) {
    return std::isfinite(rate) && rate > 0 ? rate : 1.0f;
}

} // namespace

float in(float t, float rate) {
    if (t <= 0) {
        return t < 0 ? t : 0.0f;
    }
    return std::pow(t, sanitizeRate(rate));
}

float out(float t, float rate) {
    if (t <= 0) {
        return t < 0 ? t : 0.0f;
    }
    return std::pow(t, 1.0f / sanitizeRate(rate));
}

float inOut(float t, float rate) {
    rate = sanitizeRate(rate);
    float u = 2 * t;
    if (u <= 0) {
        return t;
    }
    if (u >= 2) {
        return t;
    }
    if (u < 1) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - u, rate);
}

namespace {

// A slot holds a fraction and a rate, as bits (a NaN finds its slot too;
// fractions equal by == but not in bits, the two zeros, take two slots),
// and inOut's value for them: a function of the two alone.
struct RememberedInOut {
    uint32_t t = 0;
    uint32_t rate = 0;
    float value = 0;
    bool used = false;
};
constexpr size_t kRememberedInOuts = 256;

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

float inOutRemembered(float t, float rate) {
    static RememberedInOut slots[kRememberedInOuts];
    const uint32_t tb = bitsOf(t);
    const uint32_t rb = bitsOf(rate);
    RememberedInOut& slot = slots[((tb ^ (rb * 0x9e3779b9u)) * 0x9e3779b9u) >> 24];
    if (slot.used && slot.t == tb && slot.rate == rb) {
        return slot.value;
    }
    const float value = inOut(t, rate);
    slot = {tb, rb, value, true};
    return value;
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t;
    }
    if (!std::isfinite(period) || period <= 0) {
        period = 0.3f;
    }
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * kTwoPi / period) + 1;
}

float bounceOut(float t) {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // Four parabolic arcs of decreasing height; each ends at 1.
    constexpr float kSpan = 2.75f;
    constexpr float kCurve = 7.5625f; // kSpan^2, so the first arc rises from 0 to 1
    if (t < 1 / kSpan) {
        return kCurve * t * t;
    }
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kCurve * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kCurve * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kCurve * t * t + 0.984375f;
}

} // namespace engine::easing
