// Tags of the field's physics sprites: the contact handler sorts the two
// sides of a contact by tag alone. Pickups are tagged with their BLOCK_TYPE
// (6 to 11); a finished object (a collected pickup, a broken tile, a spent
// powerup ball) is tagged Finished and no longer reacts to contacts. Node
// tags are plain ints in the engine; these helpers keep the casts in one
// place.
#pragma once

#include "engine/scene/Node.h"

namespace plinkzar {

enum class FieldTag : int {
    Finished = 0,
    Wall = 1,
    Floor = 2,
    Ball = 3,
    Tile = 4,
    Arc = 5,
    PickupBall = 6,
    PickupCoin = 7,
    PickupFreeze = 8,
    PickupMultiple = 9,
    PickupValue1 = 10,
    PickupFireball = 11,
};

inline void setFieldTag(engine::Node& node, FieldTag tag) {
    node.setTag(static_cast<int>(tag));
}
inline FieldTag getFieldTag(const engine::Node& node) {
    return static_cast<FieldTag>(node.getTag());
}

} // namespace plinkzar
