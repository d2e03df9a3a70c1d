/*
 * Draws a timed cover with a countdown, a progress bar and a close button, and passes on what
 * happens to it. present() resets the clock, stores the callbacks and builds the nodes, and
 * update() then moves the countdown and bar. Reaching the end calls nobody: the cover stays until
 * dismiss() or the loss of its scene. Closing by button or back key only runs onClose_, leaving
 * the removal to the callback's owner.
 */
#include "platform/desktop/VideoStandIn.h"

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color4B kTrack{49, 50, 51, 255};
constexpr engine::Color4B kCyan{55, 233, 220, 255};
constexpr engine::Color4B kButton{49, 50, 51, 255};
} // namespace

VideoStandIn::VideoStandIn(std::string fontFile)
    : cover_("video_standin", std::move(fontFile), kZOrder) {}

VideoStandIn::~VideoStandIn() {
    onClose_ = nullptr;
    onInterrupted_ = nullptr;
    dismiss();
}

bool VideoStandIn::present(float seconds, std::function<void()> onClose,
                           std::function<void()> onInterrupted) {
    dismiss();
    // Every touch is the cover's; a touch that ends on the button closes it.
    // The back key closes it as the button does.
    if (!cover_.show([this](engine::Touch* touch) { closeIfOnButton(touch); },
                     [this] {
                         if (onClose_) {
                             onClose_();
                         }
                     })) {
        return false;
    }
    // A negative length counts as zero, which update() handles by leaving the bar empty.
    seconds_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    onClose_ = std::move(onClose);
    onInterrupted_ = std::move(onInterrupted);
    build();
    return true;
}

void VideoStandIn::build() {
    const float w = cover_.getSize().width;
    const float h = cover_.getSize().height;
    const float unit = cover_.getUnit();
    engine::LayerColor* cover = cover_.getLayer();

    cover_.addLabel("REWARDED VIDEO", 0.075f * unit, {0.5f * w, 0.62f * h})->setColor(kGold);
    cover_.addLabel("a stand-in for the video ad", 0.04f * unit, {0.5f * w, 0.565f * h});
    // Rounding up shows a started second as a whole one: 2.3 seconds left reads 3, and 0 appears
    // only at the end.
    countdown_ = cover_.addLabel(std::to_string(static_cast<int>(std::ceil(seconds_))),
                                 0.16f * unit, {0.5f * w, 0.45f * h});

    progressWidth_ = 0.7f * w;
    const float barHeight = 0.012f * h;
    engine::LayerColor* track = engine::LayerColor::create(kTrack, progressWidth_, barHeight);
    track->setPosition(0.15f * w, 0.33f * h);
    cover->addChild(track);
    progress_ = engine::LayerColor::create(kCyan, progressWidth_, barHeight);
    progress_->setScaleX(0);
    track->addChild(progress_);

    const float side = 0.12f * unit;
    engine::LayerColor* button = engine::LayerColor::create(kButton, side, side);
    // Both margins come from the width, so the gap to the top equals the gap to the right. At 720
    // by 1280 the side is 86.4, the margin 28.8 and the corner (604.8, 1164.8).
    button->setPosition(w - 0.04f * w - side, h - 0.04f * w - side);
    cover->addChild(button);
    engine::Label* x = engine::Label::createWithTTF("X", cover_.getFontFile(), 0.6f * side);
    x->setAnchorPoint({0.5f, 0.5f});
    x->setPosition(0.5f * side, 0.5f * side);
    button->addChild(x);
    closeButton_ = button;
}

void VideoStandIn::closeIfOnButton(engine::Touch* touch) {
    if (closeButton_ == nullptr || !onClose_) {
        return;
    }
    // The button's bounding box is in its parent's coordinates, so the touch is converted to that
    // space and not to the button's own.
    engine::Vec2 p = closeButton_->getParent()->convertToNodeSpace(touch->getLocation());
    // A generous target, as a finger needs.
    engine::Rect box = closeButton_->getBoundingBox();
    // Half the width is added on each side, which doubles the target: an 86.4 button answers
    // within 172.8 by 172.8.
    float grow = 0.5f * box.size.width;
    engine::Rect target(box.origin.x - grow, box.origin.y - grow, box.size.width + 2 * grow,
                        box.size.height + 2 * grow);
    if (target.containsPoint(p)) {
        onClose_();
    }
}

void VideoStandIn::dismiss() {
    // These nodes belong to the cover, so the pointers are cleared before it goes; the null tests
    // elsewhere rely on that.
    closeButton_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
    onClose_ = nullptr;
    onInterrupted_ = nullptr;
    cover_.remove();
}

void VideoStandIn::update(float dt) {
    if (!cover_.isShown()) {
        return;
    }
    if (cover_.lostItsScene()) {
        // Copied first because dismiss() clears onInterrupted_; the callback then runs with the
        // cover already gone.
        std::function<void()> interrupted = onInterrupted_;
        dismiss();
        if (interrupted) {
            interrupted();
        }
        return;
    }
    // Elapsed time never runs backwards or past seconds_, so the countdown stops at 0 and the bar
    // at full width.
    elapsed_ = std::min(seconds_, elapsed_ + std::max(0.0f, dt));
    if (countdown_ != nullptr) {
        countdown_->setString(std::to_string(static_cast<int>(std::ceil(seconds_ - elapsed_))));
    }
    // The test for a positive length avoids dividing by zero.
    if (progress_ != nullptr && seconds_ > 0) {
        progress_->setScaleX(elapsed_ / seconds_);
    }
}

engine::Vec2 VideoStandIn::getCloseButtonCentre() const {
    // Without a button the result is a default Vec2, so callers should check isShown() first.
    if (closeButton_ == nullptr) {
        return {};
    }
    const engine::Size s = closeButton_->getContentSize();
    return closeButton_->convertToWorldSpace({0.5f * s.width, 0.5f * s.height});
}

} // namespace plinkzar::platform::desktop
