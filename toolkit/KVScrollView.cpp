#include "toolkit/KVScrollView.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace plinkzar {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// The rubber band shows 0.35 of the overshoot, at most 1000 points.
constexpr float kStretch = 0.00035f;
constexpr float kMaxStretch = 1000.0f;
// A finger that rested longer than this before release stops the content.
constexpr float kRestBeforeRelease = 0.05f;
// Release inside the limits: the last step is worth 20 times its length,
// within two screen heights (y) and one and a half (x).
constexpr float kFlickGain = 20.0f;
constexpr float kFlickCapY = 2.0f;
constexpr float kFlickCapX = 1.5f;
// Release past a limit that the drag did not start from, soon after the
// touch began.
constexpr float kOvershootGain = 3.75f;
constexpr float kOvershootWindow = 1.0f;
// Each frame the glide covers 3.5 % of the travel left (three times that,
// after cutting a quarter, past a limit) and stops below 2 points.
constexpr float kGlideFraction = 0.035f;
constexpr float kGlideStop = 2.0f;
constexpr float kPastLimitKeep = 0.75f;
constexpr float kPastLimitSteps = 3.0f;
// Spring-back speed: the shown overshoot times this, per second. The
// spring closes in on the end by a fraction of what is left each frame, so
// it would never quite arrive: within this many points it settles on it.
constexpr float kSpringRate = 22.5f;
constexpr float kSpringSettle = 0.5f;

} // namespace

KVScrollView* KVScrollView::createWithSize(const Size& size) {
    return engine::createAndInit<KVScrollView>(size);
}

bool KVScrollView::init(const Size& size) {
    if (!init()) {
        return false;
    }
    setContentSize(size);
    scrollToTop();
    return true;
}

KVScrollView::~KVScrollView() = default;

bool KVScrollView::init() {
    if (!Sprite::init()) {
        return false;
    }
    // Its visit clips the content: drawn whole, not flattened.
    setVisitsOwnSubtree();
    screenSize_ = engine::Director::getInstance().getVisibleSize();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);

    const Size& size = getContentSize();
    positionMarker_ = Sprite::create();
    positionMarker_->setTextureRect(Rect(0, 0, size.width * 0.25f, size.width * 0.25f));
    positionMarker_->setAnchorPoint(Vec2(0, 1));
    positionMarker_->setPosition(0, size.height);
    positionMarker_->setVisible(false);
    addChild(positionMarker_, 100);
    return true;
}

void KVScrollView::onEnter() {
    Sprite::onEnter();
    scheduleUpdate();
}

// --- drawing ------------------------------------------------------------

void KVScrollView::visit(engine::Renderer& renderer,
                         const engine::AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    onBeforeVisitScissor(renderer, parentTransform * getNodeToParentTransform());
    Sprite::visit(renderer, parentTransform);
    onAfterVisitScissor(renderer);
}

void KVScrollView::onBeforeVisitScissor(engine::Renderer& renderer,
                                        const engine::AffineTransform& worldTransform) {
    // The clip rectangle's corners in world points: origin and size both
    // carry the scales of the view and its ancestors once.
    renderer.pushClip(engine::transformRect(clipRect_, worldTransform));
}

void KVScrollView::onAfterVisitScissor(engine::Renderer& renderer) {
    renderer.popClip();
}

Rect KVScrollView::worldBoxOf(const engine::Node* node) {
    const Size& s = node->getContentSize();
    return engine::transformRect(Rect(0, 0, s.width, s.height), node->getNodeToWorldTransform());
}

// --- container and geometry ----------------------------------------------

Sprite* KVScrollView::getContainer() {
    if (!container_) {
        const Size& size = getContentSize();
        container_ = Sprite::create();
        container_->setTextureRect(Rect(0, 0, size.width, size.height));
        container_->setAnchorPoint(Vec2(0, 1));
        container_->setPosition(0, size.height);
        container_->setColor(engine::Color3B::white());
        container_->setOpacity(0);
        addChild(container_);
    }
    return container_;
}

void KVScrollView::setContainer(Sprite* container) {
    if (!container || container == container_) {
        return;
    }
    if (container_) {
        container_->removeFromParent();
    }
    container_ = container;
    if (!container_->getParent()) {
        addChild(container_);
    }
}

void KVScrollView::setContainerSize(const Size& size) {
    const Size& view = getContentSize();
    clipRect_ = Rect(0, 0, view.width, view.height);
    Size s = size;
    if (s.width < view.width) {
        s.width = view.width;
    } else if (s.height < view.height) {
        s.height = view.height;
    }
    getContainer()->setTextureRect(Rect(0, 0, s.width, s.height));
    positionMarker_->setTextureRect(Rect(0, 0, view.width * 0.25f, view.width * 0.25f));
}

Vec2 KVScrollView::getContentPosition() const {
    return positionMarker_->getPosition();
}

float KVScrollView::getMaxTop() const {
    return getContentSize().height;
}

float KVScrollView::getMaxBottom() const {
    return container_ ? container_->getContentSize().height : getContentSize().height;
}

bool KVScrollView::isDraggingTop() const {
    return getContentPosition().y < getMaxTop();
}

bool KVScrollView::isDraggingBottom() const {
    return getContentPosition().y > getMaxBottom();
}

bool KVScrollView::startedDraggingFromMaxTop() const {
    return draggBeginContainerPoint_.y <= getMaxTop();
}

bool KVScrollView::startedDraggingFromMaxBottom() const {
    return draggBeginContainerPoint_.y >= getMaxBottom();
}

float KVScrollView::Clamp01(float x) {
    return x < 0 ? 0.0f : (x > 1 ? 1.0f : x);
}

float KVScrollView::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float KVScrollView::EaseOut(float a, float b, float t, float p) {
    return Lerp(a, b, std::pow(t, 1.0f / p));
}

void KVScrollView::setContainerPosition(const Vec2& p) {
    float top = getMaxTop();
    float bottom = getMaxBottom();
    float y = p.y;
    if (p.y < top) {
        // Past the top (also when the content is shorter than the view and
        // both ends are passed at once).
        y = top - EaseOut(0, kMaxStretch, (top - p.y) * kStretch, 1);
    } else if (p.y > bottom) {
        y = bottom + EaseOut(0, kMaxStretch, (p.y - bottom) * kStretch, 1);
    }
    getContainer()->setPosition(0, y);
}

void KVScrollView::moveMarkerBy(float dy) {
    positionMarker_->setPosition(0, positionMarker_->getPositionY() + dy);
    setContainerPosition(positionMarker_->getPosition());
}

void KVScrollView::scrollToTop() {
    positionMarker_->setPosition(0, getMaxTop());
    setContainerPosition(positionMarker_->getPosition());
    scrollSpeed_ = Vec2();
    inertionPoint_ = Vec2();
}

// --- touches ------------------------------------------------------------

bool KVScrollView::onTouchBegan(engine::Touch* touch) {
    if (!isVisibleInTree() || touch->getId() > 0) {
        return false;
    }
    if (!worldBoxOf(this).containsPoint(touch->getLocation())) {
        return false;
    }
    isTouching_ = true;
    timePrevious_ = timeCurrent_;
    timeCurrent_ = 0;
    draggBeginContainerPoint_ = getContainer()->getPosition();
    // A finger that lands on a gliding view holds it: if it lifts without
    // moving, the content stays where it was caught.
    inertionPoint_ = Vec2();
    return true;
}

void KVScrollView::onTouchMoved(engine::Touch* touch) {
    Vec2 location = touch->getLocation();
    Vec2 previous = touch->getPreviousLocation();
    float d = previous.y - location.y;
    moveMarkerBy(-d);
    timePrevious_ = timeCurrent_;
    // Twice the finger's step (y), plus half a point, minus the seconds the
    // touch has lasted.
    float b = d + 0.5f - timeCurrent_;
    inertionPoint_ = Vec2(previous.x - location.x + b, previous.y - location.y + b);
    previousPointDelta_ = 0;
}

void KVScrollView::onTouchEnded(engine::Touch*) {
    bool top = isDraggingTop();
    bool bottom = isDraggingBottom();
    if (previousPointDelta_ > kRestBeforeRelease) {
        inertionPoint_ = Vec2();
    } else if (!top && !bottom) {
        float capY = kFlickCapY * screenSize_.height;
        float capX = kFlickCapX * screenSize_.height;
        inertionPoint_ *= kFlickGain;
        inertionPoint_.y = std::clamp(inertionPoint_.y, -capY, capY);
        inertionPoint_.x = std::clamp(inertionPoint_.x, -capX, capX);
    } else if ((startedDraggingFromMaxTop() && top) || (startedDraggingFromMaxBottom() && bottom)) {
        inertionPoint_ = Vec2();
    } else if (timePrevious_ < kOvershootWindow) {
        inertionPoint_ *= kOvershootGain;
    }
    isTouching_ = false;
}

void KVScrollView::onTouchCancelled(engine::Touch* touch) {
    onTouchEnded(touch);
}

// --- the frame ------------------------------------------------------------

bool KVScrollView::hasHiddenAncestor() const {
    for (const engine::Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) {
            return true;
        }
    }
    return false;
}

void KVScrollView::update(float dt) {
    Sprite::update(dt);
    Sprite* container = getContainer();
    prevContainerPoint_ = container->getPosition();
    if (scrollSpeed_ == Vec2() && hasHiddenAncestor()) {
        return;
    }
    timeCurrent_ += kTimerStep;
    if (isTouching_) {
        previousPointDelta_ += kTimerStep;
    } else {
        glide(dt);
    }
    scrollSpeed_ = prevContainerPoint_ - container->getPosition();
}

void KVScrollView::glide(float dt) {
    float ay = std::fabs(kGlideFraction * inertionPoint_.y);
    bool top = isDraggingTop();
    bool bottom = isDraggingBottom();
    if (ay <= kGlideStop && (top || bottom)) {
        // The step is never longer than the way back to the end, so that a
        // long frame cannot throw the content past it.
        float shown = getContainer()->getPositionY();
        float y = getContentPosition().y;
        float end = top ? getMaxTop() : getMaxBottom();
        float back = std::fabs(end - y);
        float step = std::fabs(end - shown) * kSpringRate * dt;
        if (back - step <= kSpringSettle) {
            // Arrived: what is left of the glide ends with the spring.
            positionMarker_->setPosition(0, end);
            setContainerPosition(positionMarker_->getPosition());
            inertionPoint_ = Vec2();
        } else {
            moveMarkerBy(top ? step : -step);
        }
        return;
    }
    float v = inertionPoint_.y;
    if (std::fabs(v) <= kGlideStop) {
        inertionPoint_ = Vec2();
        return;
    }
    float step = ay;
    if (top || bottom) {
        v *= kPastLimitKeep;
        step = kPastLimitSteps * ay;
    }
    if (v > 0) {
        v -= step;
        inertionPoint_.y = v;
        moveMarkerBy(-step);
    } else {
        v += step;
        inertionPoint_.y = v;
        moveMarkerBy(step);
    }
}

} // namespace plinkzar
