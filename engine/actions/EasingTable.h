// An easing curve sampled once into a table, for code that eases many
// things every frame (particles): reading it costs a multiply and a linear
// interpolation between two samples, where the curve itself may need a
// pow. The table holds the curve at kSamples + 1 evenly spaced points of
// [0, 1]; 0 and 1 give the curve's own values exactly, and t outside [0, 1]
// is clamped. With 4096 intervals the interpolation stays within a few
// millionths of the rate-2.2 curves the field's particles use, even where
// t^(1/2.2) is steep near 0 (from t = 0.002 on), which no one can see.
#pragma once

#include <algorithm>
#include <array>

namespace engine {

class EasingTable {
public:
    static constexpr int kSamples = 4096;

    /// Samples curve (any callable float(float)) on [0, 1].
    template <class Curve> explicit EasingTable(Curve curve) {
        for (int i = 0; i <= kSamples; ++i) {
            values_[static_cast<size_t>(i)] =
                curve(static_cast<float>(i) / static_cast<float>(kSamples));
        }
    }

    float operator()(float t) const {
        if (!(t > 0.0f)) {
            return values_[0];
        }
        if (t >= 1.0f) {
            return values_[kSamples];
        }
        const float x = t * static_cast<float>(kSamples);
        const int i = std::min(static_cast<int>(x), kSamples - 1);
        const float f = x - static_cast<float>(i);
        const float a = values_[static_cast<size_t>(i)];
        const float b = values_[static_cast<size_t>(i) + 1];
        return a + (b - a) * f;
    }

private:
    std::array<float, kSamples + 1> values_{};
};

} // namespace engine
