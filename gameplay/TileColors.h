// The colours of numbered tiles. Eleven fixed colours stand for the values
// 0, 10, ... 100; any other value blends linearly between the two fixed
// colours around it, so a tile's colour drifts as it counts down. Value 1
// (the last unit of a tile) shows the gold of 0 rather than a blend, and
// everything above 100 shares the darkest red.
#pragma once

#include "engine/core/Types.h"

namespace plinkzar {

class TileColors {
public:
    /// The fixed colour for k = 0, 10, ... 100; above 100 the colour of 100,
    /// below 0 or between the steps the colour of 0.
    static engine::Color3B staticColor(int k);
    /// The display colour of a tile of value v.
    static engine::Color3B colorForValue(int v);
};

} // namespace plinkzar
