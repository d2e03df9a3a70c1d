/*
 * Builds the whole scene once, in init, then leaves it to repeating actions, one scheduled
 * function and a touch listener. The layout is worked out from the scene's size, largely in
 * fractions of it or in multiples of u, a tenth of its width. DemoApp sets the search path and
 * content scale before it creates the scene, because init loads pictures and measures them. The
 * tap count and the circling time live in lambda captures, so the scene class has no fields of its
 * own.
 */
#include "DemoScene.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace desktop {

namespace {

const char* kFont = "fonts/GIDOLE-REGULAR.OTF";
const Color3B kGold{252, 178, 0};
const Color3B kCyan{55, 233, 220};
const Color3B kGrey{49, 50, 51};

// The sprite is created without a file, so its size comes from the texture rectangle and its look
// from colour and opacity alone.
Sprite* box(float w, float h, Color3B color, uint8_t opacity = 255) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, w, h));
    s->setColor(color);
    s->setOpacity(opacity);
    return s;
}

// A picture scaled to `width` points, or a plain square of that size when the
// picture is missing (the engine logs which).
Sprite* pictureOr(const std::string& file, float width, Color3B color) {
    Sprite* s = Sprite::create(file);
    // A width of zero marks a picture that did not load; testing it here also keeps the division
    // below from dividing by zero.
    if (s->getContentSize().width <= 0) {
        s = box(width, width, color);
    } else {
        s->setScale(width / s->getContentSize().width);
        s->setColor(color);
    }
    return s;
}

Label* text(const std::string& s, float size, Color3B color) {
    Label* l = Label::createWithTTF(s, kFont, size);
    l->setColor(color);
    return l;
}

} // namespace

DemoScene* DemoScene::create() {
    return createAndInit<DemoScene>();
}

bool DemoScene::init() {
    if (!Scene::init()) {
        return false;
    }
    Size s = getContentSize();
    float W = s.width;
    float H = s.height;
    float u = W / 10.0f; // a layout unit

    addChild(LayerColor::create({15, 15, 15, 255}), -1);

    Label* title = text("Plinkzar engine", H * 0.045f, kGold);
    title->setPosition(W * 0.5f, H * 0.93f);
    addChild(title);
    Label* sub = text("sprites, labels, actions, input, streaks, progress, clipping", H * 0.018f,
                      {164, 165, 166});
    sub->setPosition(W * 0.5f, H * 0.89f);
    addChild(sub);

    // Tint and opacity: the same white picture (and a plain square) in
    // three colours and alphas.
    const Color3B colours[3] = {kGold, kCyan, {230, 70, 90}};
    for (int i = 0; i < 3; ++i) {
        // Gives 255, 175 and 95 for the three columns; a fifth column would go below zero and no
        // longer fit a uint8_t.
        uint8_t alpha = static_cast<uint8_t>(255 - i * 80);
        Sprite* sq = box(u * 1.2f, u * 1.2f, colours[i], alpha);
        // Columns stand at 0.2, 0.5 and 0.8 of the width. Square and disc go 0.7u to either side,
        // so their centres are 1.4u apart and shapes 1.2u wide leave a gap of 0.2u.
        sq->setPosition(W * (0.2f + 0.3f * i) - u * 0.7f, H * 0.78f);
        addChild(sq);
        Sprite* disc = pictureOr("circle_0.png", u * 1.2f, colours[i]);
        disc->setOpacity(alpha);
        disc->setPosition(W * (0.2f + 0.3f * i) + u * 0.7f, H * 0.78f);
        addChild(disc);
    }

    // Eased actions: a bar sliding with ease in-out, a square spinning, a
    // pulse with an elastic ease and a tint cycle.
    Sprite* slider = box(u * 0.8f, u * 0.8f, kCyan);
    slider->setPosition(W * 0.15f, H * 0.64f);
    addChild(slider);
    // Both moves name absolute ends, and the second ends at the slider's starting point, so the
    // 2.4 second loop repeats without a jump.
    slider->runAction(RepeatForever::create(Sequence::create(
        EaseInOut::create(MoveTo::create(1.2f, Vec2(W * 0.85f, H * 0.64f)), 2.0f),
        EaseInOut::create(MoveTo::create(1.2f, Vec2(W * 0.15f, H * 0.64f)), 2.0f))));

    Sprite* spinner = box(u * 1.2f, u * 0.4f, kGold);
    spinner->setPosition(W * 0.25f, H * 0.52f);
    addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));

    Sprite* pulse = box(u, u, {255, 255, 255});
    pulse->setPosition(W * 0.5f, H * 0.52f);
    addChild(pulse);
    // The steps run one after another for 2 seconds and end at scale 1 and white, the state the
    // square starts in, so the loop joins up.
    pulse->runAction(RepeatForever::create(Sequence::create(
        EaseElasticOut::create(ScaleTo::create(0.8f, 1.4f)), ScaleTo::create(0.4f, 1.0f),
        TintTo::create(0.4f, kCyan), TintTo::create(0.4f, {255, 255, 255}))));

    // Radial progress: a ring segment that sweeps round again and again.
    ProgressTimer* progress = ProgressTimer::create(pictureOr("circle_big.png", u * 1.4f, kGold));
    // Scales from the timer's own content width, with at least 1 as divisor so that an empty
    // picture cannot divide by zero. With u = 54 the goal is 75.6 points, so a width of 252 gives
    // a scale of 0.3.
    progress->setScale(u * 1.4f / std::max(1.0f, progress->getContentSize().width));
    progress->setPosition(W * 0.75f, H * 0.52f);
    progress->setColor(kGold);
    addChild(progress);
    progress->runAction(RepeatForever::create(
        Sequence::create(ProgressFromTo::create(2.0f, 0.0f, 100.0f), DelayTime::create(0.3f))));

    // A motion streak behind a node circling the middle.
    MotionStreak* streak = MotionStreak::create(0.6f, 0.0f, u * 0.35f, kCyan, "tail_50opacity.png");
    addChild(streak, 1);
    Sprite* head = box(u * 0.35f, u * 0.35f, {255, 255, 255});
    addChild(head, 2);
    float t = 0;
    // The lambda is mutable because it advances its own copy of t. Head and streak get the same
    // point, on an ellipse 0.3W by 0.06H in radius, at 2.2 radians a second: one turn in about 2.9
    // seconds.
    schedule(
        [=](float dt) mutable {
            t += dt;
            Vec2 p(W * 0.5f + std::cos(t * 2.2f) * W * 0.3f,
                   H * 0.36f + std::sin(t * 2.2f) * H * 0.06f);
            head->setPosition(p);
            streak->setPosition(p);
        },
        0.0f, "circle");

    // A clipped area: stripes scroll through a window and are cut at its edges.
    float clipW = W * 0.8f;
    float clipH = H * 0.1f;
    Sprite* frame = box(clipW + 6, clipH + 6, kGrey);
    frame->setPosition(W * 0.5f, H * 0.2f);
    addChild(frame);
    ClippingRectNode* clip = ClippingRectNode::create(Rect(0, 0, clipW, clipH));
    // The clip's origin is the window's lower left corner: 0.5W less half of 0.8W is 0.1W. The
    // frame behind it is 6 points larger each way, which leaves a 3 point border.
    clip->setPosition(W * 0.1f, H * 0.2f - clipH * 0.5f);
    addChild(clip, 1);
    Node* stripes = Node::create();
    clip->addChild(stripes);
    // Stripes stand from 0 to 11.7u while the window is 8u wide, so the shift of 4u to the left
    // brings in stripes from beyond its right edge. They are 1.6 times the window's height so that
    // their tilted ends fall outside it.
    for (int i = 0; i < 14; ++i) {
        Sprite* stripe = box(u * 0.5f, clipH * 1.6f, i % 2 ? kGold : kCyan);
        stripe->setRotation(20);
        stripe->setPosition(i * u * 0.9f, clipH * 0.5f);
        stripes->addChild(stripe);
    }
    stripes->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(3.0f, Vec2(-u * 4, 0)), MoveTo::create(3.0f, Vec2(0, 0)))));

    // A touch target that reacts: shrinks while pressed, counts taps.
    Sprite* target = box(u * 3.0f, u * 1.2f, kGold);
    target->setPosition(W * 0.5f, H * 0.07f);
    addChild(target);
    Label* targetLabel = text("TAP ME", H * 0.025f, {15, 15, 15});
    // Half of the target's 3u by 1.2u, in the target's own coordinates; as its child, the label
    // scales with it.
    targetLabel->setPosition(u * 1.5f, u * 0.6f);
    target->addChild(targetLabel);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Shared because the lambda holds its captures as const copies: copies of the handler then add
    // to one count.
    auto taps = std::make_shared<int>(0);
    listener->onTouchBegan = [=](Touch* touch) {
        // The bounding box is in the parent's coordinates, so the touch is converted to that
        // space, not to the target's own.
        Vec2 p = target->getParent()->convertToNodeSpace(touch->getLocation());
        if (!target->getBoundingBox().containsPoint(p)) {
            return false;
        }
        target->setScale(0.9f);
        target->setColor(kCyan);
        return true;
    };
    // The place of release is not tested, so a press that slides off the target still counts as a
    // tap.
    listener->onTouchEnded = [=](Touch*) {
        target->setScale(1.0f);
        target->setColor(kGold);
        targetLabel->setString("TAPPED " + std::to_string(++*taps));
        // Starts from the scale of 1 set above, swells to 1.1 and settles back to 1 in 0.2
        // seconds.
        target->runAction(
            Sequence::create(ScaleTo::create(0.08f, 1.1f), ScaleTo::create(0.12f, 1.0f)));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                        target);
    return true;
}

bool DemoApp::applicationDidFinishLaunching() {
    // The demo reads the pictures of the middle size class as a phone of
    // this width would; the game's own launch chooses the class itself.
    FileUtils::getInstance().setSearchPaths({"HD"});
    // A window 540 points wide gives 768 / 432, about 1.78.
    Director::getInstance().setContentScaleFactor(
        768.0f / (0.8f * Director::getInstance().getWinSize().width));
    Director::getInstance().runWithScene(DemoScene::create());
    return true;
}

// While the director is not animating, the host's window loop draws nothing and just waits between
// frames.
void DemoApp::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
}
void DemoApp::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
}

} // namespace desktop
