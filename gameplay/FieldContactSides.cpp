/*
 * Turns an unordered pair of touching sprites into named slots by reading each one's field tag, so
 * the contact handler need not care which side came first.
 */
#include "gameplay/FieldContactSides.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldTag.h"

namespace plinkzar {

FieldContactSides FieldContactSides::sortContactSides(KVPhysicsSprite* a, KVPhysicsSprite* b) {
    FieldContactSides sides;
    // Both sides go through the same switch, a before b; if they shared a tag, b would take the
    // slot.
    for (KVPhysicsSprite* side : {a, b}) {
        if (!side || side->isRemoveBodyPending()) {
            continue;
        }
        switch (getFieldTag(*side)) {
        case FieldTag::Ball:
            // Only balls carry the ball tag.
            sides.ball = static_cast<Ball*>(side);
            break;
        case FieldTag::Floor:
            sides.floor = side;
            break;
        case FieldTag::Arc:
            sides.arc = side;
            break;
        case FieldTag::Tile:
            sides.tile = side;
            break;
        case FieldTag::PickupBall:
            sides.ballPickup = side;
            break;
        case FieldTag::PickupCoin:
            sides.coin = side;
            break;
        case FieldTag::PickupFreeze:
            sides.freeze = side;
            break;
        case FieldTag::PickupMultiple:
            sides.multiple = side;
            break;
        case FieldTag::PickupFireball:
            sides.fireball = side;
            break;
        // Other tags fill no slot, so a ball touching a wall yields a result with only the ball
        // set.
        default:
            break;
        }
    }
    return sides;
}

} // namespace plinkzar
