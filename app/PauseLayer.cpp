/*
 * Lays out the pause overlay once in init, fades its parts in, and later fades them out before
 * handing control back through a callback. Entry and exit walk the same list from buttons() and
 * treat the rule and the two labels separately, so a new part has to be added to both. The sound
 * button is wired here, and the owner binds the others through the getters. An overlay serves for
 * one exit: exiting_ is set then and not cleared again.
 */
#include "app/PauseLayer.h"

#include "app/Game.h"
#include "app/OverlayParts.h"
#include "app/PauseDelegate.h"
#include "toolkit/KVButton.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

#include <utility>

namespace plinkzar {

namespace {

constexpr float kHeadingY = 0.8f;           // × H
constexpr float kHeadingFontSize = 0.075f;  // × Hc
constexpr float kSeparatorY = 0.735f;       // × H
constexpr float kSeparatorWidth = 0.5f;     // × Wc
constexpr float kSeparatorHeight = 0.0025f; // × H
constexpr float kBestY = 0.675f;            // × H
constexpr float kBestFontSize = 0.065f;     // × Hc
constexpr float kWideButtonWidth = 0.5f;    // × Wc: continue, main menu
constexpr float kContinueY = 0.425f;        // × H
constexpr float kMainMenuY = 0.315f;        // × H
constexpr float kRowY = 0.175f;             // × Hc, in the container
// With kRowSpacing 1.5 the centres lie 1.5 u apart, which leaves half a button's width free
// between neighbours.
constexpr float kRowUnit = 0.125f;          // × Wc: the small buttons' width u
constexpr float kRowSpacing = 1.5f;         // × u, between the small buttons' centres

std::string bestText(int best) {
    return "BEST: " + std::to_string(best);
}

} // namespace

PauseLayer* PauseLayer::create() {
    return engine::createAndInit<PauseLayer>();
}

bool PauseLayer::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("pause");
    const engine::Size size = getContentSize();
    engine::Sprite* container = getContainer();
    const float wc = container->getContentSize().width;
    const float hc = container->getContentSize().height;
    const float u = wc * kRowUnit;
    const float midX = size.width * 0.5f;

    engine::Sprite* bg = getBg();
    bg->setColor(engine::Color3B::black());
    bg->setOpacity(kDimmedOpacity);

    headingLabel_ = createTextLabel("GAME PAUSED", hc * kHeadingFontSize, engine::Color3B::white());
    headingLabel_->setPosition(midX, size.height * kHeadingY);
    addChild(headingLabel_);

    separator_ = createRectangle({wc * kSeparatorWidth, size.height * kSeparatorHeight},
                                 engine::Color3B::white(), {midX, size.height * kSeparatorY});
    addChild(separator_);

    // The delegate can only be set after create has returned, so init shows the stored best; the
    // owner sets the delegate and then calls refresh_score_label.
    bestLabel_ = createTextLabel(bestText(Game::getScore(0)), hc * kBestFontSize, kBestScoreColor);
    bestLabel_->setPosition(midX, size.height * kBestY);
    addChild(bestLabel_);

    continueButton_ = addPictureButton(this, "pause/button_continue.png", "continue",
                                       {midX, size.height * kContinueY}, wc * kWideButtonWidth);
    mainMenuButton_ = addPictureButton(this, "pause/button_main_menu.png", "main_menu",
                                       {midX, size.height * kMainMenuY}, wc * kWideButtonWidth);
    // The row's x in steps of u from the centre.
    const auto rowPoint = [this](float steps) {
        // Steps of -1.5, 0 and 1.5 give x = 0.3125, 0.5 and 0.6875 of the container's width.
        return containerPoint(0.5f + steps * kRowUnit, kRowY);
    };
    // The picture with sound on is only a start; refresh_sound_button_state below puts in the one
    // that fits the switch.
    soundButton_ =
        addPictureButton(container, "menu/button_sound_on.png", "sound", rowPoint(-kRowSpacing), u);
    leaderboardsButton_ =
        addPictureButton(container, "menu/button_leaderboards.png", "leaderboards", rowPoint(0), u);
    rateButton_ =
        addPictureButton(container, "menu/button_rate.png", "rate", rowPoint(kRowSpacing), u);
    // Has to come before the lines below, which use the buttons without a null check, as do
    // buttons() and both animations.
    if (!continueButton_ || !mainMenuButton_ || !soundButton_ || !leaderboardsButton_ ||
        !rateButton_) {
        return false;
    }
    soundButton_->setVoidTouchDownCallback([this] { didSelect_soundButton(); });
    refresh_sound_button_state();
    animateOnEnter();
    return true;
}

bool PauseLayer::onTouchBegan(engine::Touch*) {
    return true;
}

std::vector<KVButton*> PauseLayer::buttons() const {
    return {leaderboardsButton_, soundButton_, mainMenuButton_, rateButton_, continueButton_};
}

// Fades the buttons' pictures, not the button nodes. The background is left out, so it dims the
// round at its full kDimmedOpacity from the start.
void PauseLayer::animateOnEnter() {
    for (KVButton* button : buttons()) {
        fadeInFromZero(button->getContentSprite(), kEnterFadeDuration);
    }
    fadeInFromZero(separator_, kEnterFadeDuration);
    fadeInFromZero(headingLabel_, kEnterFadeDuration);
    fadeInFromZero(bestLabel_, kEnterFadeDuration);
}

void PauseLayer::animateOnExit(std::function<void()> callback) {
    // The callback of a repeated call is dropped; only the first one runs.
    if (exiting_) {
        return;
    }
    exiting_ = true;
    for (KVButton* button : buttons()) {
        button->stopAllActions();
        // Done before any fade has advanced, so a button that is still visible no longer reacts.
        button->setActive(false);
        fadeOut(button->getContentSprite(), kExitFadeDuration);
    }
    fadeOut(separator_, kExitFadeDuration);
    fadeOut(headingLabel_, kExitFadeDuration);
    fadeOut(bestLabel_, kExitFadeDuration);
    // The parts are gone at 0.175 s, and the background fades from 0.25 s to 0.425 s. The callback
    // follows at 0.75 s; until the owner removes the layer, it still claims touches although
    // nothing of it is seen.
    getBg()->runAction(engine::Sequence::create(engine::DelayTime::create(kExitBackgroundDelay),
                                                engine::FadeTo::create(kExitFadeDuration, 0)));
    runAction(createDelayedCall(kExitDuration, std::move(callback)));
}

void PauseLayer::refresh_score_label() {
    if (delegate_) {
        bestLabel_->setString(bestText(delegate_->get_high_score()));
    }
}

void PauseLayer::refresh_sound_button_state() {
    showSoundState(soundButton_);
}

void PauseLayer::didSelect_soundButton() {
    toggleSound();
    refresh_sound_button_state();
}

} // namespace plinkzar
