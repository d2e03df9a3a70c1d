// The in-play overlay: a dark bar along the top of the screen with the score
// in its middle and the pause button on its left, and the keeper of the coin
// counter, which the game scene places in the bar's right end.
//
// The HUD starts fully transparent (the menu is up) and claims no touch, so
// touches reach the game scene and the playing field beneath it.
// animate_onGameStart shows it when play starts; animate_onGameEnd hides the
// bar and the score at game over (the pause button stays, under the game-over
// screen). The game scene reaches the score label, the bar and the pause
// button directly: it binds the button, writes the score and shows the bar
// again after a continue.
//
// The counter is the scene's child, not the HUD's: the HUD only refreshes it
// from the stored balance and keeps it right-aligned 0.05 W from the right
// edge. Laid out in fractions of the layer (W × H).
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace plinkzar {

class CoinsAmmountSprite;
class KVButton;

class HudLayer : public GameLayer {
public:
    /// The bar's colour.
    static constexpr engine::Color3B kBarColor{49, 50, 51};
    /// The score's colour while it is not a new best.
    static constexpr engine::Color3B kScoreColor{170, 170, 170};
    static constexpr float kFadeInDuration = 0.15f;

    static HudLayer* create();
    bool init() override;

    /// Score label and pause picture fade in (0.15 s), the bar shows at once
    /// and the pause button becomes active.
    void animate_onGameStart();
    /// Hides the bar and the score label; newBest is not used.
    void animate_onGameEnd(bool newBest);
    /// After delay seconds (an action on the layer, dropped with it), or at
    /// once for 0: shows the stored "coins" on the counter and right-aligns
    /// it in the bar.
    void refresh_coins(float delay);

    engine::Label* getScoreLabel() const { return scoreLabel_; }
    engine::Sprite* getTopBar() const { return topBar_; }
    KVButton* getPauseButton() const { return pauseButton_; }
    /// The counter to refresh; not owned (the scene's child), may be null.
    void setCoinsSprite(CoinsAmmountSprite* counter) { coinsSprite_ = counter; }
    CoinsAmmountSprite* getCoinsSprite() const { return coinsSprite_; }

public:
    /// Prefer the factory.
    HudLayer() = default;

protected:
    /// Lets every touch through.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    engine::Label* scoreLabel_ = nullptr;
    CoinsAmmountSprite* coinsSprite_ = nullptr;
    engine::Sprite* topBar_ = nullptr;
    KVButton* pauseButton_ = nullptr;
};

} // namespace plinkzar
