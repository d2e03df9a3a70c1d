// The main menu shown before a round: the logo, play and share, a row of
// small buttons (sound, leaderboards, shop, rate) and the tutorial button in
// the top left corner, on an opaque dark background.
//
// The menu owns its sound button (it turns the player's sound switch over);
// the game scene binds every other button. Touches on empty parts of the
// menu pass through to the game scene. The exit animation (play pressed)
// makes every button inactive at once, so a second tap during it fires
// nothing, fades the menu out in 0.2 s and calls back 1 s after its start
// (the scene then removes the menu).
//
// Laid out in fractions of the layer (W × H) and of its container (Wc × Hc):
// logo, play, share and tutorial are the layer's children, the row of small
// buttons the container's. The shop badge sits on the shop button's picture,
// hidden and blinking; the scene shows it when a skin is affordable.
#pragma once

#include "app/GameLayer.h"

#include <functional>

namespace engine {
class Sprite;
}

namespace plinkzar {

class KVButton;

class MainMenu : public GameLayer {
public:
    /// z-order of the logo in the layer.
    static constexpr int kLogoZOrder = 99;
    static constexpr float kExitFadeDuration = 0.2f;
    /// When the exit callback runs, from the start of the exit.
    static constexpr float kExitDuration = 1.0f;

    static MainMenu* create();
    bool init() override;

    /// Buttons inactive at once, everything fades out in 0.2 s, callback
    /// after 1 s. A second call while exiting does nothing.
    void animateOnExit(std::function<void()> callback) override;

    /// The sound picture follows the switch (on only when music and effects
    /// are both on).
    void refresh_sound_button_state();
    /// Turns the sound switch over and refreshes the picture.
    void didSelect_soundButton();

    KVButton* getSoundButton() const { return soundButton_; }
    engine::Sprite* getLogo() const { return logo_; }
    KVButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    KVButton* getShopButton() const { return shopButton_; }
    KVButton* getRateButton() const { return rateButton_; }
    KVButton* getPlayButton() const { return playButton_; }
    KVButton* getShareButton() const { return shareButton_; }
    KVButton* getTutorialButton() const { return tutorialButton_; }
    /// Child of the shop button's picture; hidden until the scene shows it.
    engine::Sprite* getShopBadge() const { return shopBadge_; }

public:
    /// Prefer the factory.
    MainMenu() = default;

protected:
    /// Lets every touch through.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    KVButton* soundButton_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    KVButton* leaderboardsButton_ = nullptr;
    KVButton* shopButton_ = nullptr;
    KVButton* rateButton_ = nullptr;
    KVButton* playButton_ = nullptr;
    KVButton* shareButton_ = nullptr;
    KVButton* tutorialButton_ = nullptr;
    engine::Sprite* shopBadge_ = nullptr;
    bool exiting_ = false;
};

} // namespace plinkzar
