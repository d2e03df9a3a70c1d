// The fixed edges of the playing field: the two side walls and the top wall
// (invisible), the arc circle at the bottom centre with its darker ring, the
// flat floor below it, and the arc path, the points along the upper part of
// the arc that the gun travels on. There is no bottom wall; the floor and
// the arc close the field, and a ball that comes down on either has landed.
//
// The sprites are children of the field; the pointers kept here are
// non-owning and valid while the field lives.
#pragma once

#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

#include <vector>

namespace engine {
class Node;
}

namespace plinkzar {

class FieldBodies;
class KVPhysicsSprite;

class FieldBounds {
public:
    FieldBounds(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry);

    /// The walls: invisible static boxes of thickness Wc x 0.01 left, right
    /// and above the container, tagged Wall, that balls bounce off fully.
    void add_side_walls();
    /// The arc circle (tag Arc, with a body), its ring, the floor (tag
    /// Floor, with a body) and the arc path.
    void add_bottom_arc();

    /// The arc circle's centre in the field's coordinates (the bottom middle
    /// of the field until the arc exists).
    engine::Vec2 getArcCenter() const;
    /// From 78 degrees left of straight up to 78 degrees right of it, about
    /// Wc x 0.015 apart, 0.65 ball widths outside the circle.
    const std::vector<engine::Vec2>& getArcPath() const { return arcPath_; }
    KVPhysicsSprite* getArcCircle() const { return arcCircle_; }
    KVPhysicsSprite* getFloor() const { return floorRect_; }

private:
    engine::Node& field_;
    FieldBodies& bodies_;
    FieldGeometry geometry_;
    KVPhysicsSprite* arcCircle_ = nullptr;
    KVPhysicsSprite* floorRect_ = nullptr;
    std::vector<engine::Vec2> arcPath_;
};

} // namespace plinkzar
