// The two sides of one contact of the field, sorted by what they are (their
// tag). Sides that are missing, already losing their body, or of a tag the
// handler does not act on (walls, finished objects, the reserved pickup)
// are left out. Only balls carry the ball tag. At most one ball and one
// other side are set in practice.
#pragma once

namespace plinkzar {

class Ball;
class KVPhysicsSprite;

struct FieldContactSides {
    Ball* ball = nullptr;
    KVPhysicsSprite* floor = nullptr;
    KVPhysicsSprite* arc = nullptr;
    KVPhysicsSprite* tile = nullptr;
    KVPhysicsSprite* ballPickup = nullptr;
    KVPhysicsSprite* coin = nullptr;
    KVPhysicsSprite* freeze = nullptr;
    KVPhysicsSprite* multiple = nullptr;
    KVPhysicsSprite* fireball = nullptr;

    /// Sorts a and b (either may be null) into their slots.
    static FieldContactSides sortContactSides(KVPhysicsSprite* a, KVPhysicsSprite* b);
};

} // namespace plinkzar
