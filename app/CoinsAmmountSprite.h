// The coin counter: the balance followed by a gold coin, on a button so that
// it presses like every other control. The game scene keeps one in the top
// right corner (the HUD refreshes it from the stored balance); shop cells use
// one as a price tag.
//
// The widget's height h is fixed at creation; its width follows the number:
// setCoins makes it label width + coin width + 0.25 h wide, with the label's
// left edge at 0 and the coin's right edge at the far end. An owner that
// right-aligns the counter places it again after every change (it grows to
// the left).
//
// The parts (label, coin, x sign) are children of the button's content sprite
// at z-order 2, so they shrink with it when pressed; they are made on first
// use by their getters. Sizes are in points.
#pragma once

#include "toolkit/KVButton.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace plinkzar {

class CoinsAmmountSprite : public KVButton {
public:
    /// The coins' gold.
    static constexpr engine::Color3B kGold{252, 178, 0};
    static constexpr const char* kCoinPicture = "coins/coin.png";
    static constexpr const char* kXSignPicture = "coins/x_sign.png";

    /// A counter h points high, showing nothing until setCoins. The button
    /// and its content sprite are transparent; only the parts show.
    static CoinsAmmountSprite* createWithHeight(float h);

    /// Shows coins ("%i") and resizes the widget to fit; animate is not used
    /// (every caller passes false).
    void setCoins(int coins, bool animate);

    /// "0" in the game's font at 1.1 h, anchor (0, 0.5), white.
    engine::Label* getCoinsLabel();
    /// "coins/coin.png" scaled to h high, anchor (1, 0.515), gold.
    engine::Sprite* getCoinSprite();
    /// "coins/x_sign.png" scaled to 0.4 h high, anchor (0.5, 0.5), black;
    /// setCoins hides it (a shop cell may show and tint it).
    engine::Sprite* getXSprite();
    /// The widget's height h.
    float getCoinHeight() const { return getContentSize().height; }

public:
    /// Prefer the factory.
    CoinsAmmountSprite() = default;

private:
    engine::Sprite* coinSprite_ = nullptr;
    engine::Sprite* xSprite_ = nullptr;
    engine::Label* coinsLabel_ = nullptr;
};

} // namespace plinkzar
