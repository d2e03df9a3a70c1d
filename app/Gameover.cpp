/*
 * Builds and runs the overlay shown after a round ends. Getters make each widget on first need and
 * keep it in a member, while state_ decides which taps and timers still count. animate_enter fills
 * in the labels. The caller then either starts an offer with show_continue, which ends through a
 * tap, the ring's timer or the scene, or goes straight to show_all_gameover_buttons. That method
 * clears the offer away, then reveals the final buttons. Button presses leave through the bound
 * callbacks by way of fire, and the looping sound is paired with circleFillPlaying_ so that each
 * way out can stop it.
 */
#include "app/Gameover.h"

#include "app/OverlayParts.h"
#include "progress/SoundDirector.h"
#include "toolkit/KVButton.h"
#include "toolkit/NodeFit.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace plinkzar {

namespace {

// Tints the best score, a record score, the crown and the video button's coin.
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color3B kNothanksColor{167, 168, 169};

// Labels: position and font size in fractions of the container height.
constexpr float kScoreY = 0.71f;
constexpr float kScoreFontSize = 0.115f;
constexpr float kBestY = 0.625f;
constexpr float kBestFontSize = 0.048f;

// The crown over a new best: width and y in fractions of the container.
constexpr float kCrownWidth = 0.12f;
constexpr float kCrownY = 0.78f;

// The two wide buttons, in fractions of the container.
constexpr float kWideButtonWidth = 0.5f;
constexpr float kRestartY = 0.425f;
constexpr float kMainMenuY = 0.315f;

// The row of small buttons: width, step between them (both × Wc) and y
// (× Hc). Facebook, Twitter or rate sits two steps left of
// the centre, share two steps right; leaderboards and shop 0.65 of a step
// either side.
constexpr float kSmallButtonWidth = 0.125f;
constexpr float kRowY = 0.175f;
// In small-button widths from the centre. With a width of 0.125, two steps give x = 0.5 ± 0.25,
// that is 0.25 and 0.75 of the container; 0.65 of a step gives 0.5 ± 0.08125, about 0.419 and
// 0.581.
constexpr float kOuterOffset = 2.0f;
constexpr float kInnerOffset = 0.65f;

// The video button: x and width × Wc, y × Hc; its coin and
// amount as fractions of its picture.
constexpr float kVideoX = 0.8f;
constexpr float kVideoY = 0.82f;
constexpr float kVideoWidth = 0.225f;
constexpr float kVideoCoinWidth = 0.2f;
constexpr float kVideoCoinX = 0.315f;
constexpr float kVideoPartsY = 0.28f;
constexpr float kVideoAmountX = 0.625f;
constexpr float kVideoAmountFontSize = 0.25f;

// The offer: the continue button (a square × Wc) and its parts, the
// no-thanks button and its text.
constexpr float kContinueSize = 0.34f;
constexpr float kContinueY = 0.395f;
// The icon's resting tilt and one end of its swing: it rocks between -15 and -25 degrees and never
// passes through upright.
constexpr float kChanceRotation = -15.0f;
constexpr float kChanceRockRotation = -25.0f;
constexpr float kChanceRockDuration = 0.4f;
constexpr float kChanceRockRate = 2.2f;
constexpr float kRingWidth = 1.1f; // × the continue button's width
constexpr float kNothanksWidth = 0.275f;
constexpr float kNothanksY = 0.22f;
constexpr float kNothanksFontSize = 0.85f; // × the button picture's height
// The text is wider than the (invisible) button; the touch area takes in all
// of it.
constexpr float kNothanksTouchArea = 1.5f;
constexpr float kScaleOutRate = 2.2f;

// The video button's rocking.
constexpr float kVideoRockRotation = 15.0f;
// One cycle of the video button lasts 0.6 s out, 0.8 s springing back and 0.5 s still, 1.9 s in
// all.
constexpr float kVideoRockDuration = 0.6f;
constexpr float kVideoRockRate = 2.3f;
constexpr float kVideoBackDuration = 0.8f;
constexpr float kVideoBackPeriod = 0.4f;
constexpr float kVideoRockPause = 0.5f;
constexpr float kVideoScaleOutDuration = 0.1f;

// Action tags.
constexpr int kRockTag = 1;
// The tags let one action be stopped by itself. The rock runs on the chance icon, the ring's
// countdown on the ring, and the delayed reveal on the screen node.
constexpr int kRingTag = 2;
constexpr int kShowButtonsTag = 3;

// Passes the node on unchecked. Callers do hand in null: crown_, for one, stays null unless
// animate_enter found a new best.
void fadeIn(engine::Node* node) {
    fadeInFromZero(node, Gameover::kFadeInDuration);
}

void fire(const std::function<void()>& callback) {
    if (callback) {
        // A copy: the callback may replace the screen's callbacks or remove
        // the screen while it runs.
        std::function<void()> call = callback;
        // Nothing may follow this call: the reference parameter is a member of a screen that may
        // be gone by now.
        call();
    }
}

} // namespace

Gameover* Gameover::create() {
    return engine::createAndInit<Gameover>();
}

bool Gameover::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("gameover");
    return true;
}

float Gameover::containerWidth() {
    return getContainer()->getContentSize().width;
}

float Gameover::containerHeight() {
    return getContainer()->getContentSize().height;
}

// --- widgets -----------------------------------------------------------------

KVButton* Gameover::makeSetButton(const char* picture, const char* traceName,
                                  const engine::Vec2& position, float width,
                                  std::function<void()> action) {
    KVButton* button = addPictureButton(getContainer(), picture, traceName, position, width);
    if (button) {
        // Hidden until show_all_gameover_buttons turns it visible, so a getter can be called at
        // any earlier time.
        button->setVisible(false);
        button->setVoidTouchDownCallback(std::move(action));
    }
    return button;
}

KVButton* Gameover::rowButton(KVButton*& slot, const char* picture, const char* traceName,
                              float steps, const std::function<void()>& callback) {
    // The lambda below holds a reference to the callback, not a copy, so a callback bound after
    // the button was made still fires. It also means the argument must be a member that lives as
    // long as the button; a temporary would dangle. If no button could be made, slot stays null
    // and the next call tries again.
    if (!slot) {
        const float wc = containerWidth();
        slot = makeSetButton(picture, traceName,
                             containerPoint(0.5f + steps * kSmallButtonWidth, kRowY),
                             kSmallButtonWidth * wc, [&callback] { fire(callback); });
    }
    return slot;
}

KVButton* Gameover::getRestartButton() {
    if (!restartButton_) {
        restartButton_ =
            makeSetButton("gameover/button_restart.png", "restart", containerPoint(0.5f, kRestartY),
                          kWideButtonWidth * containerWidth(), [this] { fire(restartCallback_); });
    }
    return restartButton_;
}

KVButton* Gameover::getMainMenuButton() {
    if (!mainMenuButton_) {
        mainMenuButton_ =
            makeSetButton("gameover/button_menu.png", "main_menu", containerPoint(0.5f, kMainMenuY),
                          kWideButtonWidth * containerWidth(), [this] { fire(mainMenuCallback_); });
    }
    return mainMenuButton_;
}

// Facebook, Twitter and rate share one place in the row. Making more than one is harmless while
// they are hidden, but only the one from getSocialButton may be revealed.
KVButton* Gameover::getFacebookButton() {
    return rowButton(facebookButton_, "gameover/button_fb.png", "facebook", -kOuterOffset,
                     facebookCallback_);
}

KVButton* Gameover::getTwitterButton() {
    return rowButton(twitterButton_, "gameover/button_twitter.png", "twitter", -kOuterOffset,
                     twitterCallback_);
}

KVButton* Gameover::getRateButton() {
    return rowButton(rateButton_, "menu/button_rate.png", "rate", -kOuterOffset, rateCallback_);
}

KVButton* Gameover::getLeaderboardsButton() {
    return rowButton(leaderboardsButton_, "menu/button_leaderboards.png", "leaderboards",
                     -kInnerOffset, leaderboardsCallback_);
}

KVButton* Gameover::getShopButton() {
    if (!shopButton_) {
        // rowButton writes to shopButton_ through its reference parameter, so the member is set
        // once this check has passed.
        if (!rowButton(shopButton_, "menu/button_customize.png", "shop", kInnerOffset,
                       shopCallback_)) {
            return nullptr;
        }
        engine::Sprite* picture = shopButton_->getContentSprite();
        const engine::Size size = picture->getContentSize();
        shopBadge_ = engine::Sprite::create("menu/button_small_circle_filled.png");
        // A child of the picture, so the position is in the picture's own coordinates and the
        // badge follows the button's scale. The blink starts now; showing or hiding the badge is
        // then only a matter of its visibility.
        shopBadge_->setPosition(size.width * 0.5f, size.height * 0.5f);
        shopBadge_->setVisible(false);
        shopBadge_->runAction(createBadgeBlink());
        picture->addChild(shopBadge_);
    }
    return shopButton_;
}

engine::Sprite* Gameover::getShopBadge() {
    // Called for its effect: making the button also makes the badge. The result is null if the
    // button could not be made.
    getShopButton();
    return shopBadge_;
}

KVButton* Gameover::getShareButton() {
    return rowButton(shareButton_, "gameover/button_share.png", "share", kOuterOffset,
                     shareCallback_);
}

KVButton* Gameover::getVideButtonButton() {
    if (!videoButton_) {
        const float wc = containerWidth();
        videoButton_ =
            makeSetButton("gameover/button_video.png", "video", containerPoint(kVideoX, kVideoY),
                          kVideoWidth * wc, [this] { didSelect_video(); });
        if (!videoButton_) {
            return nullptr;
        }
        engine::Sprite* picture = videoButton_->getContentSprite();
        // The parts are laid out in the picture's unscaled size, not in container units. For a
        // picture 200 wide, the coin is 40 wide with its position at x = 63, and the amount sits
        // at x = 125.
        const engine::Size size = picture->getContentSize();

        videoCoinIcon_ = engine::Sprite::create("coins/coin.png");
        videoCoinIcon_->setColor(kGold);
        scaleToWidth(videoCoinIcon_, kVideoCoinWidth * size.width);
        videoCoinIcon_->setPosition(kVideoCoinX * size.width, kVideoPartsY * size.height);
        picture->addChild(videoCoinIcon_);

        videoAmountLabel_ =
            makeButtonLabel(formatInt("+%i", kVideoReward), kVideoAmountFontSize * size.height,
                            videoButton_->getScale(), engine::Color3B::white());
        videoAmountLabel_->setPosition(kVideoAmountX * size.width, kVideoPartsY * size.height);
        picture->addChild(videoAmountLabel_);
    }
    return videoButton_;
}

KVButton* Gameover::getContinueButton() {
    if (!continueButton_) {
        const float side = kContinueSize * containerWidth();
        // Unlike the buttons of the full set, this one is not made hidden, so calling the getter
        // puts it on screen.
        continueButton_ = KVButton::createWithSize(engine::Size(side, side));
        if (!continueButton_) {
            return nullptr;
        }
        continueButton_->setPosition(containerPoint(0.5f, kContinueY));
        continueButton_->setTraceName("continue");
        continueButton_->setVoidTouchDownCallback([this] { didSelect_continue(); });
        engine::Sprite* content = continueButton_->getContentSprite();
        // The button's own sprite stays transparent; what the player sees is the icon and the ring
        // added to it.
        content->setOpacity(0);
        const engine::Size size = content->getContentSize();
        const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

        chanceIcon_ = engine::Sprite::create("gameover/button_chance.png");
        scaleToWidth(chanceIcon_, size.width);
        chanceIcon_->setPosition(centre);
        chanceIcon_->setRotation(kChanceRotation);
        content->addChild(chanceIcon_);

        countdownBar_ = engine::Sprite::create("gameover/continue_bar.png");
        countdownRing_ = engine::ProgressTimer::create(countdownBar_);
        countdownRing_->setReverseDirection(true);
        // Starts full. The countdown in show_continue runs it from 100 down to 0.
        countdownRing_->setPercentage(100);
        scaleToWidth(countdownRing_, kRingWidth * size.width);
        countdownRing_->setPosition(centre);
        content->addChild(countdownRing_);

        getContainer()->addChild(continueButton_);
    }
    return continueButton_;
}

KVButton* Gameover::getNothanksButton() {
    if (!nothanksButton_) {
        nothanksButton_ =
            addPictureButton(getContainer(), "gameover/button_menu.png", "no_thanks",
                             containerPoint(0.5f, kNothanksY), kNothanksWidth * containerWidth());
        if (!nothanksButton_) {
            return nullptr;
        }
        nothanksButton_->setTouchAreaScale(kNothanksTouchArea);
        nothanksButton_->setVoidTouchDownCallback([this] { didSelect_nothanks(); });
        engine::Sprite* picture = nothanksButton_->getContentSprite();
        // The menu button's picture serves only as a touch target here and is made transparent;
        // the label is the visible part.
        picture->setOpacity(0);
        const engine::Size size = picture->getContentSize();
        nothanksLabel_ = makeButtonLabel("NO, THANKS", kNothanksFontSize * size.height,
                                         nothanksButton_->getScale(), kNothanksColor);
        nothanksLabel_->setPosition(size.width * 0.5f, size.height * 0.5f);
        picture->addChild(nothanksLabel_);
    }
    return nothanksButton_;
}

engine::Label* Gameover::getScoreLabel() {
    if (!scoreLabel_) {
        // Placeholder text, replaced when animate_enter runs; the same holds for the best score
        // label.
        scoreLabel_ =
            createTextLabel("10000", kScoreFontSize * containerHeight(), engine::Color3B::white());
        scoreLabel_->setPosition(containerPoint(0.5f, kScoreY));
        getContainer()->addChild(scoreLabel_);
    }
    return scoreLabel_;
}

engine::Label* Gameover::getBestScoreLabel() {
    if (!bestScoreLabel_) {
        bestScoreLabel_ = createTextLabel("BEST: 15123", kBestFontSize * containerHeight(), kGold);
        bestScoreLabel_->setPosition(containerPoint(0.5f, kBestY));
        getContainer()->addChild(bestScoreLabel_);
    }
    return bestScoreLabel_;
}

KVButton* Gameover::getSocialButton() {
    // Drawn on first need and kept, so later calls return the same button. Both ends of the range
    // count: 0, 1 and 2 pick the three cases below.
    if (social_ < 0) {
        social_ = engine::Random::getInstance().intInRange(0, 2);
    }
    switch (social_) {
    case 0:
        return getFacebookButton();
    case 1:
        return getTwitterButton();
    default:
        return getRateButton();
    }
}

// --- the screen's steps ------------------------------------------------------

void Gameover::animate_enter(GAMEOVER_INFO info) {
    getScoreLabel()->setString(formatInt("%i", info.score));
    getBestScoreLabel()->setString(formatInt("BEST: %i", info.best));
    // A tie counts as a new best: with best 120, a score of 120 reads "NEW BEST!" while 119 reads
    // "BEST: 120". The text set just above is then overwritten.
    if (info.score >= info.best) {
        getBestScoreLabel()->setString("NEW BEST!");
        getScoreLabel()->setColor(kGold);
        // Made once, so a second call does not stack another crown on the first.
        if (!crown_) {
            crown_ = engine::Sprite::create("gameover/crown.png");
            crown_->setColor(kGold);
            scaleToWidth(crown_, kCrownWidth * containerWidth());
            crown_->setPosition(containerPoint(0.5f, kCrownY));
            getContainer()->addChild(crown_);
        }
    }
    engine::Sprite* bg = getBg();
    bg->setColor(engine::Color3B::black());
    bg->setOpacity(kDimmedOpacity);
}

void Gameover::show_continue() {
    // offered_ stays set after an offer has ended, and the state check covers a screen that went
    // to the full set without any offer.
    if (offered_ || state_ == State::Buttons) {
        return; // one offer per screen
    }
    offered_ = true;
    state_ = State::Offering;
    SoundDirector::getInstance()->play_circle_fill_sound();
    circleFillPlaying_ = true;

    // Both getters must run before the fades: they fill in chanceIcon_, countdownRing_ and
    // nothanksLabel_, which are used below.
    getContinueButton();
    getNothanksButton();

    fadeIn(chanceIcon_);
    fadeIn(crown_);
    fadeIn(getScoreLabel());
    fadeIn(getBestScoreLabel());
    fadeIn(nothanksLabel_);

    if (chanceIcon_) {
        engine::Action* rock = engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(
                engine::RotateTo::create(kChanceRockDuration, kChanceRockRotation),
                kChanceRockRate),
            engine::EaseInOut::create(
                engine::RotateTo::create(kChanceRockDuration, kChanceRotation), kChanceRockRate)));
        // Tagged so that accepting can end the rocking without also cutting off the icon's
        // fade-in.
        rock->setTag(kRockTag);
        chanceIcon_->runAction(rock);
    }
    if (countdownRing_) {
        // The timeout is the last step of the ring's own action, 0.5 + 5 = 5.5 s after the offer
        // appears. Stopping this action by its tag therefore cancels the timeout as well; no
        // separate timer exists.
        engine::Action* ring =
            engine::Sequence::create(engine::DelayTime::create(kRingDelay),
                                     engine::ProgressFromTo::create(kRingDuration, 100, 0),
                                     engine::CallFunc::create([this] { continue_timeout(); }));
        ring->setTag(kRingTag);
        countdownRing_->runAction(ring);
    }
}

void Gameover::didSelect_continue() {
    // Accepting counts only while the offer stands; a press after a decline or a timeout does
    // nothing.
    if (state_ != State::Offering) {
        return;
    }
    state_ = State::WaitingForVideo;
    if (chanceIcon_) {
        chanceIcon_->stopActionByTag(kRockTag);
    }
    // Only this button goes inactive. No-thanks keeps working, so the player can still back out
    // while the video is awaited.
    continueButton_->setActive(false);
    if (countdownRing_) {
        countdownRing_->stopActionByTag(kRingTag);
    }
    stopCircleFill();
    traceOffer("accepted");
    // Last: the scene may remove this screen in answer.
    fire(continueCallback_);
}

void Gameover::didSelect_nothanks() {
    // Declining is also allowed after accepting, which is the way on if the scene neither removes
    // the screen nor shows the buttons. Such an offer traces "accepted" and then "declined".
    if (state_ != State::Offering && state_ != State::WaitingForVideo) {
        return;
    }
    // Set first, so another tap on either offer button is ignored during the wait.
    state_ = State::Declined;
    scaleOutOffer();
    traceOffer("declined");
    // The wait of 0.35 s leaves time for the 0.1 s scale-out to finish before the buttons are
    // removed. The looping sound runs on until the delayed call stops it.
    engine::Action* later =
        createDelayedCall(kButtonsAfterNoThanks, [this] { show_all_gameover_buttons(); });
    // The tag lets show_all_gameover_buttons drop this call if the scene asks for the full set
    // sooner.
    later->setTag(kShowButtonsTag);
    runAction(later);
}

void Gameover::continue_timeout() {
    // Reached from the end of the ring's action. The state is left at Offering here and moves
    // straight to Buttons in show_all_gameover_buttons, which also removes the offer at once, so
    // the scale-out started below is cut short.
    if (state_ != State::Offering) {
        return;
    }
    scaleOutOffer();
    traceOffer("timeout");
    show_all_gameover_buttons();
}

void Gameover::scaleOutOffer() {
    for (KVButton* button : {continueButton_, nothanksButton_}) {
        if (!button) {
            continue;
        }
        // Inactive before the animation starts, so a shrinking button takes no second press.
        button->setActive(false);
        button->runAction(engine::EaseIn::create(
            engine::ScaleTo::create(kOfferScaleOutDuration, 0.0f), kScaleOutRate));
    }
    if (countdownRing_) {
        countdownRing_->stopActionByTag(kRingTag);
    }
}

void Gameover::show_all_gameover_buttons() {
    // Cancels a reveal still pending from no-thanks, as this call does its work.
    stopActionByTag(kShowButtonsTag);
    // Pointers to the members, not copies of them, so that the members themselves are set to null
    // and the getters can make new buttons later.
    for (KVButton** button : {&continueButton_, &nothanksButton_}) {
        if (*button) {
            (*button)->removeFromParent();
            *button = nullptr;
        }
    }
    // These parts are children of the two removed buttons and go with them. Left set, the pointers
    // would refer to removed nodes, and the null checks elsewhere would no longer protect
    // anything.
    chanceIcon_ = nullptr;
    countdownBar_ = nullptr;
    countdownRing_ = nullptr;
    nothanksLabel_ = nullptr;
    // Comes before the early return, so a repeated call still ends the sound.
    stopCircleFill();
    if (state_ == State::Buttons) {
        return; // shown already: a second call must not flash them again
    }
    // Set before any button is shown and before the refresh callback, so a call back into this
    // method from there returns early.
    state_ = State::Buttons;

    // The getters make whatever is missing, still hidden. getSocialButton adds one of its three
    // candidates, so the list has seven entries, any of which may be null.
    const std::vector<KVButton*> buttons = {
        getShareButton(), getLeaderboardsButton(), getMainMenuButton(),  getRestartButton(),
        getShopButton(),  getSocialButton(),       getVideButtonButton()};
    for (KVButton* button : buttons) {
        if (!button) {
            continue;
        }
        button->setVisible(true);
        button->stopAllActions();
        engine::Sprite* picture = button->getContentSprite();
        picture->stopAllActions();
        // The fade runs on the picture, leaving the button node free for other actions such as the
        // video button's rocking.
        fadeIn(picture);
    }
    fadeIn(crown_);
    fadeIn(videoCoinIcon_);
    // The labels and the crown fade in from zero again here, even when the offer has already faded
    // them in.
    fadeIn(getScoreLabel());
    fadeIn(getBestScoreLabel());
    fadeIn(videoAmountLabel_);

    // Has to come after the loop above, whose stopAllActions would end the rocking at once.
    if (videoButton_) {
        videoButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(
                engine::RotateTo::create(kVideoRockDuration, kVideoRockRotation), kVideoRockRate),
            engine::EaseElasticOut::create(engine::RotateTo::create(kVideoBackDuration, 0.0f),
                                           kVideoBackPeriod),
            engine::DelayTime::create(kVideoRockPause))));
    }
    fire(badgeRefreshCallback_);
}

void Gameover::didSelect_video() {
    // The inactive flag set below is the lasting mark that the video was used; nothing in this
    // class turns the button active again.
    if (!videoButton_ || !videoButton_->getActive()) {
        return;
    }
    // Once per screen: the rocking stops and the button shrinks away.
    videoButton_->setActive(false);
    videoButton_->stopAllActions();
    videoButton_->runAction(engine::ScaleTo::create(kVideoScaleOutDuration, 0.0f));
    // Last, since the callback may remove this screen.
    fire(videoCallback_);
}

void Gameover::stopCircleFill() {
    // Accepting, the full set and leaving the scene can each come here. The flag makes the first
    // of them stop the sound and the rest do nothing, so a loop this screen did not start is left
    // alone.
    if (circleFillPlaying_) {
        circleFillPlaying_ = false;
        SoundDirector::getInstance()->stop_circle_fill_sound();
    }
}

void Gameover::traceOffer(const char* outcome) const {
    // The outcome is "accepted", "declined" or "timeout", depending on the caller.
    engine::Trace::event("continue_offer", {{"outcome", outcome}});
}

void Gameover::onExit() {
    // The loop would otherwise tick on under the next scene.
    stopCircleFill();
    GameLayer::onExit();
}

} // namespace plinkzar
