// The freeze powerup: 8 s of frame time during which the tiles neither
// descend nor arrive, stacking when taken again. An icy overlay on the top
// of the field shows it; it blinks during the last 2.8 s and is gone when
// the freeze ends.
//
// The overlay lies under the tiles and pickups (over the play area): frost
// over a tile would wash out its number exactly while the player aims at
// it, and frost light enough to keep the numbers legible on top would
// hardly show. Beneath them it keeps its full frost and every number its
// full contrast.
//
// The overlay is made on the first freeze and is a child of the field; the
// pointer is non-owning. Its picture is loaded with the field, so that the
// first freeze does not stall a frame decoding it.
#pragma once

#include "gameplay/FieldGeometry.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace plinkzar {

class FreezePowerup {
public:
    static constexpr float kFreezeSeconds = 8.0f;

    FreezePowerup(engine::Node& field, const FieldGeometry& geometry);

    /// Starts or lengthens the freeze and restarts the overlay's sequence.
    void do_powerup_freeze();
    /// One frame of the freeze going by (while it lasts).
    void countDown(float dt) {
        if (freezeTime_ > 0) {
            freezeTime_ -= dt;
        }
    }

    /// The tiles stand still.
    bool isActive() const { return freezeTime_ > 0; }
    /// Seconds of freeze left (not positive when none).
    float getFreezeTime() const { return freezeTime_; }
    engine::Sprite* getOverlay() const { return overlay_; }

private:
    engine::Node& field_;
    FieldGeometry geometry_;
    float freezeTime_ = 0;
    engine::Sprite* overlay_ = nullptr;
};

} // namespace plinkzar
