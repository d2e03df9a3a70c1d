/*
 * Builds the whole tutorial in init(): background, heading, picture and button are placed by
 * fractions of the container, then the fades and the pulse start. The animations use the members
 * init() has just filled, so they come last. Fade and pulse overlap on the button without
 * conflict, since one runs on its content sprite and the other on the button node.
 */
#include "app/TutorialLayer.h"

#include "app/OverlayParts.h"
#include "toolkit/KVButton.h"
#include "toolkit/NodeFit.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

constexpr float kHeadingY = 0.92f;         // × Hc
constexpr float kHeadingFontSize = 0.068f; // × Hc
constexpr float kPictureY = 0.55f;         // × Hc
constexpr float kPictureHeight = 0.6f;     // × Hc
constexpr float kGotItY = 0.175f;          // × Hc
// Sets both the button's first width and the narrow end of the pulse, so the first swing starts
// from the size already shown.
constexpr float kGotItWidth = 0.5f;        // × Wc
constexpr float kGotItPulseWidth = 0.53f;  // × Wc

} // namespace

TutorialLayer* TutorialLayer::create() {
    return engine::createAndInit<TutorialLayer>();
}

bool TutorialLayer::init() {
    // The container and background used below are expected from the base, so its init must succeed
    // first.
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("tutorial");
    engine::Sprite* container = getContainer();
    const float wc = container->getContentSize().width;
    const float hc = container->getContentSize().height;

    engine::Sprite* bg = getBg();
    bg->setColor(kDarkBackgroundColor);
    bg->setOpacity(255);

    headingLabel_ = createTextLabel("TUTORIAL", hc * kHeadingFontSize, engine::Color3B::white());
    headingLabel_->setPosition(containerPoint(0.5f, kHeadingY));
    container->addChild(headingLabel_);

    picture_ = engine::Sprite::create("tutorial/tutorial.png");
    scaleToHeight(picture_, hc * kPictureHeight);
    picture_->setPosition(containerPoint(0.5f, kPictureY));
    container->addChild(picture_);

    gotItButton_ = addPictureButton(container, "tutorial/button_got_it.png", "got_it",
                                    containerPoint(0.5f, kGotItY), wc * kGotItWidth);
    // The fade and the pulse both dereference the button, so init fails here before reaching them.
    if (!gotItButton_) {
        return false;
    }
    animateOnEnter();
    startPulse();
    return true;
}

bool TutorialLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void TutorialLayer::animateOnEnter() {
    fadeInFromZero(gotItButton_->getContentSprite(), kEnterFadeDuration);
    fadeInFromZero(picture_, kEnterFadeDuration);
    fadeInFromZero(headingLabel_, kEnterFadeDuration);
}

// Both scales are absolute targets worked out from the unscaled content width, so repeated swings
// do not drift. In a container 400 wide the button goes from 200 to 212 and back.
void TutorialLayer::startPulse() {
    const float wc = getContainer()->getContentSize().width;
    const float pictureWidth = gotItButton_->getContentSize().width;
    const float wide = fitScale(wc * kGotItPulseWidth, pictureWidth);
    const float rest = fitScale(wc * kGotItWidth, pictureWidth);
    gotItButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseHalfDuration, wide),
                                  kPulseEaseRate),
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseHalfDuration, rest),
                                  kPulseEaseRate))));
}

} // namespace plinkzar
