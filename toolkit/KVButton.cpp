/*
 * Turns a press and release on a sprite into one run of a stored action. The constructor binds the
 * touch handlers to the listener, which is registered there and again on entering a scene, and the
 * destructor unregisters it. Every size change passes through setContentSize into
 * reloadContentSize, which keeps the node, its texture rectangle and the content sprite in step.
 * Each touch handler repeats the hit test in world coordinates, so the finger's latest position
 * decides both the look and the result.
 */
#include "toolkit/KVButton.h"

#include "toolkit/NodeFit.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "progress/SoundDirector.h"

#include <utility>

namespace plinkzar {

namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

} // namespace

KVButton* KVButton::createWithImage(const std::string& imagePath) {
    auto* button = new KVButton();
    if (!button->engine::Sprite::init()) {
        // A plain delete is right here, because the button has not been autoreleased and nobody
        // else holds it yet.
        delete button;
        return nullptr;
    }
    button->setOpacity(0);
    button->setContentSpriteWithPicture(engine::Sprite::create(imagePath));
    button->autorelease();
    return button;
}

KVButton* KVButton::createWithSize(const engine::Size& size) {
    auto* button = new KVButton();
    button->size_ = size;
    if (!button->engine::Sprite::init()) {
        delete button;
        return nullptr;
    }
    button->setContentSize(size);
    button->setOpacity(0);
    button->autorelease();
    return button;
}

// The sound path is computed from clickSoundName_, so the name has to stay declared before the
// path in the class: members are initialised in declaration order.
KVButton::KVButton()
    : clickSoundName_(SoundDirector::gSoundName(SOUND_BUTTON_CLICK)),
      clickSoundPath_(SoundDirector::fullSoundPath(clickSoundName_)),
      listener_(engine::EventListenerTouchOneByOne::create()) {
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](engine::Touch* touch) { onTouchEnded(touch); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

KVButton::~KVButton() {
    // The listener's callbacks hold a plain pointer to this button, so the dispatcher must let go
    // of them before the button is gone.
    dispatcher().removeEventListenersForTarget(this);
}

void KVButton::onEnter() {
    // Removing a node with cleanup drops its listeners; a button that is
    // added again gets its own back (a listener still registered is kept).
    dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    engine::Sprite::onEnter();
}

engine::Sprite* KVButton::getContentSprite() {
    if (!contentSprite_) {
        contentSprite_ = engine::Sprite::create();
        addChild(contentSprite_);
    }
    return contentSprite_;
}

void KVButton::setContentSpriteWithPicture(engine::Sprite* pictureSprite) {
    if (!pictureSprite) {
        // A null picture keeps the present content sprite and size.
        return;
    }
    if (contentSprite_) {
        removeChild(contentSprite_);
    }
    contentSprite_ = pictureSprite;
    addChild(contentSprite_);
    setContentSize(pictureSprite->getContentSize());
}

void KVButton::setContentSize(const engine::Size& size) {
    size_ = size;
    reloadContentSize();
}

void KVButton::reloadContentSize() {
    // Set directly: setTextureRect would come back here through
    // setContentSize.
    textureRect_ = engine::Rect(0, 0, size_.width, size_.height);
    // Called on Node by name, since an unqualified call would enter the override above and recurse
    // without end.
    engine::Node::setContentSize(size_);
    engine::Sprite* content = getContentSprite();
    content->setTextureRect(textureRect_);
    content->setPosition(size_.width * 0.5f, size_.height * 0.5f);
}

void KVButton::setTouchAreaScale(float scale) {
    touchAreaScaleX_ = scale;
    touchAreaScaleY_ = scale;
}

void KVButton::setVoidTouchDownCallback(std::function<void()> action) {
    action_ = std::move(action);
}

bool KVButton::isTouchingButton(const engine::Vec2& point) const {
    const engine::Node* parent = getParent();
    if (!parent) {
        return false;
    }
    // The position is given in the parent's space, so it is the parent that converts it to world
    // coordinates.
    engine::Vec2 centre = parent->convertToWorldSpace(getPosition());
    const engine::Rect box = getBoundingBox();
    const float w = box.size.width * touchAreaScaleX_;
    const float h = box.size.height * touchAreaScaleY_;
    const engine::Vec2 anchor = getAnchorPoint();
    // The position marks the anchor, not the middle. With anchor x 0, width 100 and a touch scale
    // of 1, the centre moves right by 50.
    if (anchor.x != 0.5f || anchor.y != 0.5f) {
        centre.x -= (anchor.x - 0.5f) * w;
        centre.y -= (anchor.y - 0.5f) * h;
    }
    // With a centre at x 100, a width of 40 and a touch scale of 1.5, w is 60 and the area reaches
    // from 70 to 130.
    return engine::Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h).containsPoint(point);
}

void KVButton::fitToWidth(float width) {
    if (!takeSquareIfEmpty(width)) {
        scaleToWidth(this, width);
    }
}

void KVButton::fitToHeight(float height) {
    if (!takeSquareIfEmpty(height)) {
        scaleToHeight(this, height);
    }
}

bool KVButton::takeSquareIfEmpty(float side) {
    // One side of zero is enough to count as empty.
    if (size_.width > 0 && size_.height > 0) {
        return false;
    }
    setContentSize(engine::Size(side, side));
    // The side is already the wanted length, so an earlier scale must not remain: at 0.5 a side of
    // 60 would show as 30.
    setScale(1.0f);
    return true;
}

bool KVButton::onTouchBegan(engine::Touch* touch) {
    if (touch->getId() > 0) {
        return false; // a second finger
    }
    if (!getActive()) {
        return false;
    }
    if (!isTouchingButton(touch->getLocation())) {
        return false;
    }
    if (!isVisibleInTree()) {
        return false;
    }
    getContentSprite()->setScale(pressScale_);
    return true;
}

void KVButton::onTouchMoved(engine::Touch* touch) {
    // Sliding off the button shows it at rest and sliding back presses it again, so the look
    // matches what a release at that point would do.
    getContentSprite()->setScale(isTouchingButton(touch->getLocation()) ? pressScale_ : 1.0f);
}

void KVButton::onTouchEnded(engine::Touch* touch) {
    // The action may remove this button; it stays alive until we return.
    engine::RefPtr<KVButton> keepAlive(this);
    // Restored before the checks, so that a release outside or on a button now inactive does not
    // leave it shrunk.
    getContentSprite()->setScale(1.0f);
    if (!action_ || !getActive() || !isTouchingButton(touch->getLocation())) {
        return;
    }
    playClickSound();
    if (!traceName_.empty()) {
        engine::Trace::event("button", {{"name", traceName_}});
    }
    // A copy: the action may replace itself (or its owner) while it runs.
    std::function<void()> action = action_;
    action();
}

void KVButton::playClickSound() const {
    // With effects switched off the click is not traced either.
    if (clickSoundPath_.empty() || !SoundDirector::is_sound_effects_enabled()) {
        return;
    }
    engine::Trace::event("sound", {{"name", clickSoundName_}});
    engine::AudioEngine::getInstance().playEffect(clickSoundPath_, false, 1.0f, 0.0f, 1.0f);
}

} // namespace plinkzar
