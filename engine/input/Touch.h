// One finger on the screen. Locations are in world coordinates (points,
// origin bottom-left). The host numbers fingers from 0; on the desktop the
// left mouse button is touch 0.
#pragma once

#include "engine/core/Types.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    int getId() const { return id; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return location - previousLocation; }
};

} // namespace engine
