// The particle bursts of the field: a breaking tile, a collected ball
// pickup, coin or powerup, and a ball coming down. Each particle starts at
// the centre and flies out (ease-out) while it shrinks to nothing, then
// removes itself; every size, distance and time is drawn anew from
// engine::Random within its range. During a fireball volley the tile and
// landing bursts take fireball colours.
//
// The particles fly in one pooled system (BurstParticles), children of the
// field while they fly; the rings of a collected powerup, three at a time
// and rare, are sprites with actions of their own.
#pragma once

#include "gameplay/BurstParticles.h"
#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

namespace engine {
class Node;
}

namespace plinkzar {

class BlockObject;

class Bursts {
public:
    Bursts(engine::Node& field, const FieldGeometry& geometry);

    /// 20 squares in the tile's colour, all round; "tile_pop_3".
    void do_effect_block_explode(const engine::Vec2& centre, BlockObject* tile,
                                 bool fireballVolley);
    /// 4 white dots; "col_ball_n".
    void do_ball_collect_effect_block_explode(const engine::Vec2& centre, BlockObject* pickup);
    /// 4 gold dots; "coin_2".
    void do_coin_collect_effect_block_explode(const engine::Vec2& centre, BlockObject* coin);
    /// 4 cyan dots and three growing cyan rings.
    void do_powerup_collect_effect(const engine::Vec2& centre);
    /// 2 grey dust dots where a ball comes down (larger fire in a fireball
    /// volley), drawn above the floor.
    void do_floor_wall_hit_explode(const engine::Vec2& centre, bool fireballVolley);

    /// The particles in flight (tests).
    const BurstParticles& getParticles() const { return particles_; }

private:
    void dotBurst(const engine::Vec2& centre, float baseWidth, const engine::Color3B& color);

    engine::Node& field_;
    FieldGeometry geometry_;
    BurstParticles particles_;
};

} // namespace plinkzar
