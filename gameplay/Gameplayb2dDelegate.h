// What the playing field tells its owner (the game scene). Every operation
// does nothing by default, so an owner overrides only what it needs. The
// field keeps a plain, non-owning pointer: the delegate must outlive the
// field or clear itself first.
#pragma once

#include "engine/core/Types.h"

namespace plinkzar {

class Gameplayb2dDelegate {
public:
    virtual ~Gameplayb2dDelegate() = default;

    /// The owner's own start of a round (it calls the field's game_start);
    /// the field never calls it.
    virtual void gameplay_start() {}
    /// Once per game_over call, 2.1 s after it.
    virtual void gameplay_gameover() {}
    /// The new total whenever the score grows.
    virtual void gameplay_score_didchange(int /*score*/) {}
    /// A coin was collected: its position in world coordinates and its
    /// on-screen width, so the owner can fly a coin to its counter.
    virtual void gameplay_coin_collect(engine::Vec2 /*worldPosition*/, float /*width*/) {}
};

} // namespace plinkzar
