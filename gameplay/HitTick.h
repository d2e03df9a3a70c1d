// Hits on tiles and the hit tick that counts them down.
//
// A hit is recorded as a pending decrease on the tile (didHitObject): the
// lead ball stands for every ball of its volley and takes the volley's size
// gradually; a ball of the multiple powerup takes a third of it at once
// (at least 1); a fireball takes what is left of the tile at once.
//
// Every fourth frame the tick lets each tile with pending hits lose one unit
// per pending gradual hit (the whole amount of an at-once hit), and a tile
// that reaches zero is finished: it loses its tag and its body's activity,
// and breaks. "gun_fire" plays at most once per tick. What is taken off is
// score, and a break bursts; both are the round's business, through the
// Listener.
#pragma once

namespace plinkzar {

class BlockObject;
class Board;
class KVPhysicsSprite;

class HitTick {
public:
    class Listener {
    public:
        /// units were taken off a tile in this tick.
        virtual void hitTickTook(int units) = 0;
        /// The tile reached zero and is finished.
        virtual void hitTickBroke(BlockObject* tile) = 0;

    protected:
        ~Listener() = default;
    };

    HitTick(Board& board, Listener& listener) : board_(board), listener_(listener) {}

    /// Records a hit of ball on tile in a volley of volleyBalls balls.
    static void didHitObject(BlockObject* tile, KVPhysicsSprite* ball, int volleyBalls);
    /// One frame (dt seconds) of the tick.
    void update_hit_blocks(float dt);

private:
    Board& board_;
    Listener& listener_;
    float hitTickTimer_ = 0;
    float hitSoundCooldown_ = 0;
};

} // namespace plinkzar
