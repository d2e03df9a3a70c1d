// The contact handler of the field: it sorts the two sides of a contact by
// tag and acts on each kind present, in this order: a coin, the floor or
// the arc (a ball comes down), a ball pickup, a freeze, a fireball, a
// multiple, a tile. Contacts without a ball, or with a side already
// finished, do nothing.
//
// A ball that comes down: a powerup ball ends; the lead ball in flight
// lands (its fire goes out, the gun waits for the end of the volley to
// reload, dust flies where it came down); any other contact with the floor
// (a second one of the same landing) changes nothing. In a fireball volley
// every landing sounds of fire. A ball on a tile records a hit; the lead
// ball's tile hits also drive its flight rules (Volley).
//
// Whether the round still takes contacts (not after game over) is the
// round's decision.
#pragma once

#include <box2d/box2d.h>

namespace plinkzar {

class Ball;
class Bursts;
class FieldBounds;
class FireballPowerup;
class Gun;
class KVPhysicsSprite;
class MultiplePowerup;
class Pickups;
class Volley;

class FieldContacts {
public:
    struct Parts {
        Volley& volley;
        Gun& gun;
        FieldBounds& bounds;
        Pickups& pickups;
        MultiplePowerup& multiple;
        FireballPowerup& fireball;
        Bursts& bursts;
    };

    explicit FieldContacts(Parts parts) : parts_(parts) {}

    /// Two sides began to touch at point (metres).
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point);

private:
    void ballCameDown(Ball* ball, b2Vec2 point);
    bool leadBallLanded(Ball* ball, b2Vec2 point);
    void ballHitTile(KVPhysicsSprite* tile, Ball* ball);

    Parts parts_;
};

} // namespace plinkzar
