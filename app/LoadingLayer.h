// The cover over the first game scene of a process: a uniform dark screen
// that swallows every touch while the first textures and sounds settle, then
// fades away onto the menu.
//
// The cover (15, 15, 15) fills the layer at z-order 0. The background, the
// same colour but transparent, lies above it (z-order 1111) and runs: wait
// 1.75 s, fade in over 0.5 s (nothing changes on screen: same colour), hide
// the cover, fade out over 0.25 s (the menu shows through). So the screen
// stays dark for 2.25 s and clears by 2.5 s, when the game scene removes the
// layer (kDuration). The layer claims every touch for as long as it is there.
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Sprite;
}

namespace plinkzar {

class LoadingLayer : public GameLayer {
public:
    /// The scene adds the cover at this z-order and tag ...
    static constexpr int kZOrder = 9999;
    static constexpr int kTag = 30;
    /// ... and removes it this long after adding it.
    static constexpr float kDuration = 2.5f;
    static constexpr float kWaitDuration = 1.75f;
    static constexpr float kFadeInDuration = 0.5f;
    static constexpr float kFadeOutDuration = 0.25f;
    static constexpr int kBgZOrder = 1111;

    static LoadingLayer* create();
    /// Builds the cover and starts its sequence.
    bool init() override;

    /// Hides the cover.
    void hide_all();

    engine::Sprite* getCover() const { return cover_; }

public:
    /// Prefer the factory.
    LoadingLayer() = default;

protected:
    /// Claims every touch.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    engine::Sprite* cover_ = nullptr;
};

} // namespace plinkzar
