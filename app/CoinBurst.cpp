/*
 * Plays a coin reward as nodes and action sequences that run on their own once started. play adds
 * the dimmer and the "+N" label, then calls addCoin once per coin. addCoin gives its coin two
 * independent actions, a timed life and a slow drift, and the timed life ends in a callback to
 * burst, which sends off sparks from where the coin stands. Nothing is remembered between calls:
 * the nodes carry all the state and leave through a RemoveSelf. Coin and spark distances scale
 * with the container's width, while the dimmer and the label are centred by the parent's size.
 */
#include "app/CoinBurst.h"

#include "app/CoinsAmmountSprite.h"
#include "app/OverlayParts.h"
#include "progress/SoundDirector.h"
#include "toolkit/NodeFit.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <numbers>
#include <string>

namespace plinkzar {

namespace {

// The dimmer and the amount: fade in, hold, fade out (seconds).
constexpr float kFadeIn = 0.15f;
constexpr float kDimmerHold = 2.2f;
constexpr float kLabelHold = 1.6f;
constexpr float kFadeOut = 0.25f;
constexpr float kLabelFontSize = 0.1f; // × container height

// A coin: where it appears (× container width from the centre), its size
// (× container width) and its timings (seconds).
constexpr float kCoinNear = 0.2f;
constexpr float kCoinFar = 0.5f;
constexpr float kCoinStartWidth = 0.15f;
constexpr float kCoinEndWidth = 0.05f;
constexpr float kCoinMaxDelay = 0.35f;
constexpr float kCoinFadeIn = 0.15f;
constexpr float kCoinShrink = 0.45f;
constexpr float kCoinHoldMin = 1.0f;
constexpr float kCoinHoldMax = 1.35f;
constexpr float kDriftNear = 0.02f;
constexpr float kDriftFar = 0.05f;
// Longer than a coin lives (at most 2.5 s with its burst), so a coin is still moving when it goes
// and does not come to rest first.
constexpr float kDriftDuration = 3.0f;
constexpr float kDriftRate = 2.3f;

// A coin's burst and its sparks.
constexpr float kBurstDuration = 0.35f;
constexpr float kBurstGrowth = 2.0f;
constexpr int kSparks = 4;
constexpr float kSparkWidth = 0.2f; // × the coin's width on screen
constexpr float kSparkSizeMin = 0.75f;
constexpr float kSparkSizeMax = 2.0f;
constexpr float kSparkReach = 0.1f; // × container width
constexpr float kSparkReachMin = 0.5f;
constexpr float kSparkLift = 1.025f; // the target's y is raised by this factor
constexpr float kSparkFlightMin = 0.75f;
constexpr float kSparkFlightMax = 2.0f;
constexpr float kSparkShrinkMin = 0.4f;
constexpr float kSparkShrinkMax = 1.0f;
constexpr float kSparkRate = 2.2f;

/// A uniform real in [lo, hi].
float between(float lo, float hi) {
    return lo + engine::Random::getInstance().unit() * (hi - lo);
}

/// A whole number of degrees in [0, 360], in radians.
float randomAngle() {
    return static_cast<float>(engine::Random::getInstance().intInRange(0, 360)) *
           std::numbers::pi_v<float> / 180.0f;
}

/// The point at distance d from origin in the direction a (radians,
/// clockwise from straight up).
engine::Vec2 around(engine::Vec2 origin, float a, float d) {
    // Sine goes to x and cosine to y, so angle 0 points up and π/2 points right: with d = 10 that
    // moves the point by (10, 0).
    return {origin.x + std::sin(a) * d, origin.y + std::cos(a) * d};
}

/// Fades node in to opacity, holds, fades it out and removes it.
void fadeInHoldOut(engine::Node* node, uint8_t opacity, float hold) {
    // The fade starts from the node's present opacity, so callers set it to 0 first. RemoveSelf
    // has to come last, as it takes the node out of its parent.
    node->runAction(engine::Sequence::create(
        engine::FadeTo::create(kFadeIn, opacity), engine::DelayTime::create(hold),
        engine::FadeTo::create(kFadeOut, 0), engine::RemoveSelf::create()));
}

} // namespace

void CoinBurst::play(engine::Node* parent, int amount, engine::Vec2 centre,
                     engine::Size container) {
    SoundDirector::playSound(SOUND_VIDEO_REWARD);
    const engine::Size size = parent->getContentSize();

    engine::Sprite* dimmer =
        createRectangle(size, engine::Color3B::black(), {size.width * 0.5f, size.height * 0.5f});
    dimmer->setOpacity(0);
    // The z-orders stack the dimmer (59) under the coins and sparks (60) and the label (62) above
    // both.
    parent->addChild(dimmer, kDimmerZOrder);
    fadeInHoldOut(dimmer, kDimmedOpacity, kDimmerHold);

    engine::Label* label = createTextLabel(
        "+" + std::to_string(amount), container.height * kLabelFontSize, engine::Color3B::white());
    label->setOpacity(0);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    parent->addChild(label, kLabelZOrder);
    fadeInHoldOut(label, kDimmedOpacity, kLabelHold);

    // One sprite per coin, with no upper limit here. An amount of 0 or less adds no coins, though
    // the dimmer and the label still play.
    for (int i = 0; i < amount; ++i) {
        addCoin(parent, centre, container.width);
    }
}

// Sets up one coin and leaves it to its actions. In a container 900 wide it appears 135 wide, 180
// to 450 from the centre, and shrinks to 45.
void CoinBurst::addCoin(engine::Node* parent, engine::Vec2 centre, float containerWidth) {
    engine::Sprite* coin = engine::Sprite::create(CoinsAmmountSprite::kCoinPicture);
    coin->setColor(CoinsAmmountSprite::kGold);
    coin->setOpacity(0);
    scaleToWidth(coin, containerWidth * kCoinStartWidth);
    // ScaleTo takes an absolute scale, so the end scale is worked out from the picture's unscaled
    // width and not from the size just set.
    const float endScale = fitScale(containerWidth * kCoinEndWidth, coin->getContentSize().width);
    const engine::Vec2 start =
        around(centre, randomAngle(), containerWidth * between(kCoinNear, kCoinFar));
    coin->setPosition(start);
    parent->addChild(coin, kCoinZOrder);

    // Wait 0 to 0.35 s, fade in while shrinking (the pair takes 0.45 s, the longer of the two),
    // hold 1 to 1.35 s, then burst. Bursts therefore begin between 1.45 and 2.15 s after play, and
    // the random waits are what spreads them out. The callback uses the raw coin pointer, which
    // holds because the action runs on that same coin.
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(between(0, kCoinMaxDelay)),
        engine::Spawn::create(
            engine::FadeTo::create(kCoinFadeIn, 255),
            engine::EaseBounceOut::create(engine::ScaleTo::create(kCoinShrink, endScale))),
        engine::DelayTime::create(between(kCoinHoldMin, kCoinHoldMax)),
        engine::CallFunc::create([coin, containerWidth] { burst(coin, containerWidth); })));
    const engine::Vec2 drift =
        around(start, randomAngle(), containerWidth * between(kDriftNear, kDriftFar));
    // Runs beside the sequence above and starts at once, during the coin's delay too. It changes
    // position only, so it does not disturb the fade or the scaling.
    coin->runAction(
        engine::EaseInOut::create(engine::MoveTo::create(kDriftDuration, drift), kDriftRate));
}

void CoinBurst::burst(engine::Sprite* coin, float containerWidth) {
    engine::Node* parent = coin->getParent();
    // The sparks are added to the coin's parent, so a coin already detached has nowhere to put
    // them.
    if (!parent) {
        return;
    }
    // Position and width are read once, before the coin starts to grow. The bounding box includes
    // the scale, so this is the width on screen, 45 in a 900 wide container. The coin itself
    // drifts on while it fades; the sparks start from this fixed point.
    const engine::Vec2 at = coin->getPosition();
    const float coinWidth = coin->getBoundingBox().size.width;
    // ScaleBy multiplies the current scale, so the coin doubles from its shrunken size while it
    // fades.
    coin->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(kBurstDuration, kBurstGrowth),
                              engine::FadeTo::create(kBurstDuration, 0)),
        engine::RemoveSelf::create()));

    for (int i = 0; i < kSparks; ++i) {
        engine::Sprite* spark = engine::Sprite::create(kSparkPicture);
        spark->setColor(CoinsAmmountSprite::kGold);
        // A 45 wide coin gives sparks of 45 × 0.2 = 9, times 0.75 to 2, so 6.75 to 18 wide.
        scaleToWidth(spark, coinWidth * kSparkWidth * between(kSparkSizeMin, kSparkSizeMax));
        spark->setPosition(at);
        parent->addChild(spark, kCoinZOrder);

        // Quarter turns: sparks 0 to 3 go up, right, down and left.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> * 0.5f;
        engine::Vec2 target =
            around(at, a, containerWidth * kSparkReach * between(kSparkReachMin, 1.0f));
        // The factor applies to the whole y coordinate in the parent, not to the spark's offset,
        // so the lift grows with height: 25 at y = 1000.
        target.y *= kSparkLift;
        // The spark shrinks to nothing in 0.2 to 0.5 s, while its flight takes 0.75 to 2 s. Spawn
        // waits for the longer action, so the node stays on, unseen, until the flight ends and
        // then removes itself.
        spark->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::EaseOut::create(
                    engine::MoveTo::create(between(kSparkFlightMin, kSparkFlightMax), target),
                    kSparkRate),
                engine::EaseInOut::create(
                    engine::ScaleTo::create(0.5f * between(kSparkShrinkMin, kSparkShrinkMax), 0),
                    kSparkRate)),
            engine::RemoveSelf::create()));
    }
}

} // namespace plinkzar
