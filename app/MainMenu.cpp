/*
 * Lays out the main menu, keeps its sound button in step with the sound setting and fades the
 * whole menu away on exit. The logo and the larger buttons are placed in layer coordinates, the
 * row of small buttons in the container's, while widths come from the container throughout. init
 * wires up the sound button alone. animateOnExit uses every part without checks, so it needs an
 * init that succeeded.
 */
#include "app/MainMenu.h"

#include "app/OverlayParts.h"
#include "toolkit/KVButton.h"
#include "toolkit/NodeFit.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <utility>

namespace plinkzar {

namespace {

constexpr float kWideButtonWidth = 0.5f; // × Wc: logo, play, share
constexpr float kLogoY = 0.7f;           // × H
constexpr float kPlayY = 0.425f;         // × H
constexpr float kShareY = 0.315f;        // × H
constexpr float kRowY = 0.175f;          // × Hc, in the container
constexpr float kRowUnit = 0.125f;       // × Wc: the small buttons' width u
constexpr float kTutorialX = 0.07f;      // × W
constexpr float kTutorialTop = 0.065f;   // × W, below the top edge
constexpr float kTutorialWidth = 0.08f;  // × Wc
constexpr float kTutorialTouchArea = 5.0f;

} // namespace

MainMenu* MainMenu::create() {
    return engine::createAndInit<MainMenu>();
}

bool MainMenu::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("menu");
    const engine::Size size = getContentSize();
    engine::Sprite* container = getContainer();
    const float wc = container->getContentSize().width;
    // The width of a small button, and also the step in which the row is spaced.
    const float u = wc * kRowUnit;

    engine::Sprite* bg = getBg();
    bg->setColor(kDarkBackgroundColor);
    bg->setOpacity(255);

    logo_ = engine::Sprite::create("menu/logo.png");
    scaleToWidth(logo_, wc * kWideButtonWidth);
    logo_->setPosition(size.width * 0.5f, size.height * kLogoY);
    addChild(logo_, kLogoZOrder);

    playButton_ =
        addPictureButton(this, "menu/btn_play.png", "play",
                         {size.width * 0.5f, size.height * kPlayY}, wc * kWideButtonWidth);
    shareButton_ =
        addPictureButton(this, "menu/btn_sharepng.png", "share",
                         {size.width * 0.5f, size.height * kShareY}, wc * kWideButtonWidth);
    // The row's x in steps of u from the centre.
    const auto rowPoint = [this](float steps) {
        return containerPoint(0.5f + steps * kRowUnit, kRowY);
    };
    soundButton_ =
        addPictureButton(container, "menu/button_sound_on.png", "sound", rowPoint(-2), u);
    leaderboardsButton_ = addPictureButton(container, "menu/button_leaderboards.png",
                                           "leaderboards", rowPoint(-0.65f), u);
    shopButton_ =
        addPictureButton(container, "menu/button_customize.png", "shop", rowPoint(0.65f), u);
    rateButton_ = addPictureButton(container, "menu/button_rate.png", "rate", rowPoint(2), u);
    // The top margin is a share of the width, so it stays in proportion to the left one on tall
    // screens: W = 1000 and H = 2000 give (70, 1935).
    tutorialButton_ = addPictureButton(
        this, "menu/button_tutorial.png", "tutorial",
        {size.width * kTutorialX, size.height - size.width * kTutorialTop}, wc * kTutorialWidth);
    // One check after all seven calls; the code below dereferences the buttons, so it must not be
    // moved above this.
    if (!playButton_ || !shareButton_ || !soundButton_ || !leaderboardsButton_ || !shopButton_ ||
        !rateButton_ || !tutorialButton_) {
        return false;
    }
    tutorialButton_->setTouchAreaScale(kTutorialTouchArea);

    // The badge is a child of the shop picture, so it is placed in the picture's own coordinates
    // and follows its position and scale.
    engine::Sprite* shopPicture = shopButton_->getContentSprite();
    shopBadge_ = engine::Sprite::create("menu/button_small_circle_filled.png");
    shopBadge_->setPosition(shopPicture->getContentSize().width * 0.5f,
                            shopPicture->getContentSize().height * 0.5f);
    shopBadge_->setVisible(false);
    shopPicture->addChild(shopBadge_);
    shopBadge_->runAction(createBadgeBlink());

    soundButton_->setVoidTouchDownCallback([this] { didSelect_soundButton(); });
    // The button was created with the "on" picture; this brings it in line with the actual setting
    // at once.
    refresh_sound_button_state();
    return true;
}

bool MainMenu::onTouchBegan(engine::Touch*) {
    return false;
}

void MainMenu::refresh_sound_button_state() {
    showSoundState(soundButton_);
}

// The setting changes first, since the refresh draws whatever state it finds.
void MainMenu::didSelect_soundButton() {
    toggleSound();
    refresh_sound_button_state();
}

void MainMenu::animateOnExit(std::function<void()> callback) {
    // A second call returns here and its callback is dropped, so the exit runs once.
    if (exiting_) {
        return;
    }
    exiting_ = true;
    for (KVButton* button : {shopButton_, leaderboardsButton_, soundButton_, rateButton_,
                             playButton_, shareButton_, tutorialButton_}) {
        // Running actions are stopped before the fade so that none of them works against it, and
        // the button is deactivated so that it cannot be pressed while fading.
        button->stopAllActions();
        button->setActive(false);
        fadeOut(button->getContentSprite(), kExitFadeDuration);
    }
    shopBadge_->stopAllActions(); // its blink would bring it back
    for (engine::Node* node :
         {static_cast<engine::Node*>(shopBadge_), static_cast<engine::Node*>(getBg()),
          static_cast<engine::Node*>(logo_)}) {
        fadeOut(node, kExitFadeDuration);
    }
    // The delayed call runs on this layer, so the layer has to stay in place until kExitDuration
    // has passed for callback to be reached.
    runAction(createDelayedCall(kExitDuration, std::move(callback)));
}

} // namespace plinkzar
