// Small geometric helpers of the playing field.
#pragma once

#include "engine/core/Types.h"

namespace plinkzar {

class Math {
public:
    /// The bearing from a to b in degrees, measured counter-clockwise from
    /// the positive x axis, in (0, 360]: atan2 in degrees with 360 added
    /// when the result is not positive (so due east is 360, not 0).
    static double pointPairToBearingDegrees(const engine::Vec2& a, const engine::Vec2& b);
};

} // namespace plinkzar
