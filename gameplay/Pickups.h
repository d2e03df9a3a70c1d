// What collecting each pickup does. Every pickup starts the same way (take):
// it comes off the board, loses its body (a coin keeps its sprite for its
// exit, every other pickup goes with it) and is tagged Finished, so a second
// contact in the same frame finds nothing; then, by kind:
//   coin       grows and fades away, bursts gold, and is reported (to be
//              stored at once);
//   ball       the gun holds one ball more; white burst, flash and "+1";
//   freeze     cyan burst, then the freeze powerup;
//   fireball   the touching ball burns (the fireball powerup);
//   multiple   cyan burst, then the fan of powerup balls.
// Any ball collects pickups: the lead ball and the balls of the multiple
// powerup.
#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
}

namespace plinkzar {

class Ball;
class BallsCount;
class BlockObject;
class Board;
class Bursts;
class FireballPowerup;
class FreezePowerup;
class KVPhysicsSprite;
class MultiplePowerup;

class Pickups {
public:
    class Listener {
    public:
        /// A coin was collected at worldPosition, width points wide.
        virtual void pickupsCoinCollected(const engine::Vec2& worldPosition, float width) = 0;

    protected:
        ~Listener() = default;
    };

    struct Powerups {
        FreezePowerup& freeze;
        FireballPowerup& fireball;
        MultiplePowerup& multiple;
    };

    Pickups(engine::Node& field, Board& board, Bursts& bursts, BallsCount& ballsCount,
            Powerups powerups, Listener& listener);

    /// Each takes the pickup that a ball touched; a side that is not a field
    /// object is ignored.
    void collectCoin(KVPhysicsSprite* coin);
    void collectBall(KVPhysicsSprite* pickup);
    void collectFreeze(KVPhysicsSprite* pickup);
    void collectFireball(KVPhysicsSprite* pickup, Ball* ball);
    void collectMultiple(KVPhysicsSprite* pickup);

private:
    /// The shared start: off the board, body (and sprite, unless
    /// keepSprite) going, tagged Finished. Null for a side that is not a
    /// field object.
    BlockObject* take(KVPhysicsSprite* sprite, bool keepSprite = false);
    /// take, for a powerup: traced with its type.
    BlockObject* takePowerup(KVPhysicsSprite* sprite, const char* type);

    engine::Node& field_;
    Board& board_;
    Bursts& bursts_;
    BallsCount& ballsCount_;
    Powerups powerups_;
    Listener& listener_;
};

} // namespace plinkzar
