// The font and the colours that several parts of the playing field share:
// gold for coins, cyan for powerups, the orange of the game-over line.
// Colours that only one part uses stay with that part.
#pragma once

#include "engine/core/Types.h"

namespace plinkzar {

/// The one font of every text on the field.
inline constexpr const char* kFieldFont = "fonts/GIDOLE-REGULAR.OTF";
inline constexpr engine::Color3B kGold{252, 178, 0};
inline constexpr engine::Color3B kCyan{55, 233, 220};
inline constexpr engine::Color3B kLineColor{251, 178, 43};

} // namespace plinkzar
