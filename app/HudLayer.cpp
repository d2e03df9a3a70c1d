/*
 * Builds the in-play bar from fractions of the layer's size and switches it on and off. init
 * leaves the parts at opacity 0 with the pause button inactive; the game-start method raises the
 * opacities and activates the button, while the game-end method works through visibility instead.
 * The coin counter takes its height from the bar, so refresh_coins with a counter set relies on
 * init having built the bar.
 */
#include "app/HudLayer.h"

#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"
#include "app/OverlayParts.h"
#include "progress/KVUserDefault.h"
#include "toolkit/KVButton.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

constexpr float kBarHeight = 0.08f;     // × H
constexpr float kScoreFontSize = 0.07f; // × H
constexpr float kPauseHeight = 0.035f;  // × H
constexpr float kPauseX = 0.05f;        // × W, plus half the picture
constexpr float kPauseTouchArea = 2.5f;
constexpr float kCounterMargin = 0.05f; // × W, from the right edge

} // namespace

HudLayer* HudLayer::create() {
    return engine::createAndInit<HudLayer>();
}

bool HudLayer::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("hud");
    const engine::Size size = getContentSize();
    // Centre line of the bar, shared by the score and the pause button: for H = 2000 the bar is
    // 160 high and barY is 1920.
    const float barY = size.height - size.height * kBarHeight * 0.5f;

    topBar_ = createRectangle({size.width, size.height * kBarHeight}, kBarColor,
                              {size.width * 0.5f, barY});
    topBar_->setOpacity(0);
    addChild(topBar_);

    scoreLabel_ = engine::Label::createWithTTF("0", kFontFile, size.height * kScoreFontSize);
    scoreLabel_->setPosition(size.width * 0.5f, barY);
    scoreLabel_->setColor(kScoreColor);
    scoreLabel_->setOpacity(0);
    addChild(scoreLabel_);

    pauseButton_ = KVButton::createWithImage("pause/button_pause.png");
    if (!pauseButton_) {
        return false;
    }
    // Read before fitToHeight, so the offset comes from the picture's width as created, not from a
    // size measured after fitting.
    const float halfPicture = pauseButton_->getContentSize().width * 0.5f;
    pauseButton_->fitToHeight(size.height * kPauseHeight);
    pauseButton_->setPosition(size.width * kPauseX + halfPicture, barY);
    pauseButton_->setActive(false);
    pauseButton_->setTouchAreaScale(kPauseTouchArea);
    pauseButton_->getContentSprite()->setOpacity(0);
    pauseButton_->setTraceName("pause");
    addChild(pauseButton_);
    return true;
}

bool HudLayer::onTouchBegan(engine::Touch*) {
    return false;
}

void HudLayer::animate_onGameStart() {
    scoreLabel_->runAction(engine::FadeTo::create(kFadeInDuration, 255));
    topBar_->setVisible(true);
    topBar_->setOpacity(255);
    pauseButton_->getContentSprite()->runAction(engine::FadeTo::create(kFadeInDuration, 255));
    pauseButton_->setActive(true);
}

void HudLayer::animate_onGameEnd(bool) {
    topBar_->setVisible(false);
    scoreLabel_->setVisible(false);
}

void HudLayer::refresh_coins(float delay) {
    if (delay > 0) {
        // The delayed call comes back with 0 and takes the direct path below. Counter and balance
        // are therefore looked up when the delay ends, not when it is requested.
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([this] { refresh_coins(0); })));
        return;
    }
    if (!coinsSprite_) {
        return;
    }
    const int coins = KVUserDefault::getInstance()->getIntegerForKey(Game::kCoinsKey, 0);
    coinsSprite_->setCoins(coins, false);
    const engine::Size size = getContentSize();
    // Measured after setCoins so that the width belongs to the new number. With W = 1000 and a
    // counter 120 wide, x = 1000 - 50 - 60 = 890, which puts the right edge of a centre-anchored
    // counter at 950.
    const float halfCounter = coinsSprite_->getBoundingBox().size.width * 0.5f;
    coinsSprite_->setPosition(size.width - size.width * kCounterMargin - halfCounter,
                              topBar_->getPositionY());
}

} // namespace plinkzar
