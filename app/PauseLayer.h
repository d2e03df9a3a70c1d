// The pause overlay shown during a round: "GAME PAUSED" over a thin rule,
// the best score, continue and main menu, and a row for sound, leaderboards
// and rate, on a black background at opacity 232 that dims the round.
//
// It claims every touch, so nothing beneath reacts. It owns its sound button
// (the same switch as the menu's); the game scene binds the rest. The
// overlay fades in (0.125 s) as soon as it is made. Its exit makes the
// buttons inactive at once, fades everything out (the background after
// 0.25 s) and calls back 0.75 s after its start; the scene then removes the
// overlay and lets the round go on.
//
// The best label starts with the stored best; refresh_score_label asks the
// delegate (not owned), which the scene is. Laid out in fractions of the
// layer (W × H) and of its container (Wc × Hc): the row of small buttons is
// the container's, the rest the layer's.
#pragma once

#include "app/GameLayer.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace plinkzar {

class KVButton;
class PauseDelegate;

class PauseLayer : public GameLayer {
public:
    static constexpr float kEnterFadeDuration = 0.125f;
    static constexpr float kExitFadeDuration = 0.175f;
    /// The background starts fading out this long after the exit starts.
    static constexpr float kExitBackgroundDelay = 0.25f;
    /// When the exit callback runs, from the start of the exit.
    static constexpr float kExitDuration = 0.75f;

    static PauseLayer* create();
    /// Builds the overlay and runs animateOnEnter.
    bool init() override;

    void animateOnEnter() override;
    /// A second call while exiting does nothing.
    void animateOnExit(std::function<void()> callback) override;

    /// "BEST: %i" with the delegate's high score; without a delegate the
    /// label keeps what it shows.
    void refresh_score_label();
    void refresh_sound_button_state();
    void didSelect_soundButton();

    void setDelegate(PauseDelegate* delegate) { delegate_ = delegate; }
    PauseDelegate* getDelegate() const { return delegate_; }

    KVButton* getSoundButton() const { return soundButton_; }
    KVButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    KVButton* getRateButton() const { return rateButton_; }
    KVButton* getContinueButton() const { return continueButton_; }
    KVButton* getMainMenuButton() const { return mainMenuButton_; }
    engine::Sprite* getSeparator() const { return separator_; }
    /// "GAME PAUSED".
    engine::Label* getHeadingLabel() const { return headingLabel_; }
    engine::Label* getBestLabel() const { return bestLabel_; }

public:
    /// Prefer the factory.
    PauseLayer() = default;

protected:
    /// Claims every touch.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    /// The five buttons, in the order they animate.
    std::vector<KVButton*> buttons() const;

    KVButton* soundButton_ = nullptr;
    KVButton* leaderboardsButton_ = nullptr;
    KVButton* rateButton_ = nullptr;
    KVButton* continueButton_ = nullptr;
    KVButton* mainMenuButton_ = nullptr;
    PauseDelegate* delegate_ = nullptr;
    engine::Sprite* separator_ = nullptr;
    engine::Label* headingLabel_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
    bool exiting_ = false;
};

} // namespace plinkzar
