#include "platform/desktop/VideoStandIn.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color4B kCover{15, 15, 15, 240};
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color4B kTrack{49, 50, 51, 255};
constexpr engine::Color4B kCyan{55, 233, 220, 255};
constexpr engine::Color4B kButton{49, 50, 51, 255};

void traceScene(const char* action) {
    engine::Trace::event("scene", {{"name", "video_standin"}, {"action", action}});
}
} // namespace

VideoStandIn::VideoStandIn(std::string fontFile) : fontFile_(std::move(fontFile)) {}

VideoStandIn::~VideoStandIn() {
    onClose_ = nullptr;
    onInterrupted_ = nullptr;
    dismiss();
}

bool VideoStandIn::present(float seconds, std::function<void()> onClose,
                           std::function<void()> onInterrupted) {
    dismiss();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    seconds_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    onClose_ = std::move(onClose);
    onInterrupted_ = std::move(onInterrupted);
    build(scene);
    traceScene("shown");
    return true;
}

void VideoStandIn::build(engine::Node* scene) {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    const float w = size.width;
    const float h = size.height;
    const float unit = std::min(w, h / 1.77f);

    cover_.reset(engine::LayerColor::create(kCover, w, h));
    engine::LayerColor* cover = cover_.get();
    scene->addChild(cover, kZOrder);

    auto label = [&](const std::string& text, float fontSize, float y) {
        engine::Label* l = engine::Label::createWithTTF(text, fontFile_, fontSize);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition(0.5f * w, y);
        cover->addChild(l);
        return l;
    };
    label("REWARDED VIDEO", 0.075f * unit, 0.62f * h)->setColor(kGold);
    label("a stand-in for the video ad", 0.04f * unit, 0.565f * h);
    countdown_ =
        label(std::to_string(static_cast<int>(std::ceil(seconds_))), 0.16f * unit, 0.45f * h);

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
    button->setPosition(w - 0.04f * w - side, h - 0.04f * w - side);
    cover->addChild(button);
    engine::Label* x = engine::Label::createWithTTF("X", fontFile_, 0.6f * side);
    x->setAnchorPoint({0.5f, 0.5f});
    x->setPosition(0.5f * side, 0.5f * side);
    button->addChild(x);
    closeButton_ = button;

    // Every touch is the cover's; a touch that ends on the button closes it.
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch) {
        if (closeButton_ == nullptr || !onClose_) {
            return;
        }
        engine::Vec2 p = closeButton_->getParent()->convertToNodeSpace(touch->getLocation());
        // A generous target, as a finger needs.
        engine::Rect box = closeButton_->getBoundingBox();
        float grow = 0.5f * box.size.width;
        engine::Rect target(box.origin.x - grow, box.origin.y - grow, box.size.width + 2 * grow,
                            box.size.height + 2 * grow);
        if (target.containsPoint(p)) {
            onClose_();
        }
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, cover);
}

void VideoStandIn::dismiss() {
    if (!cover_) {
        return;
    }
    engine::RefPtr<engine::LayerColor> cover = cover_;
    cover_.reset();
    closeButton_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
    onClose_ = nullptr;
    onInterrupted_ = nullptr;
    if (cover->getParent() != nullptr) {
        cover->removeFromParent();
    } else {
        cover->cleanup(); // its scene went away first: drop its listener
    }
    traceScene("removed");
}

void VideoStandIn::update(float dt) {
    if (!cover_) {
        return;
    }
    if (!cover_->isRunning() || cover_->getParent() == nullptr) {
        std::function<void()> interrupted = onInterrupted_;
        dismiss();
        if (interrupted) {
            interrupted();
        }
        return;
    }
    elapsed_ = std::min(seconds_, elapsed_ + std::max(0.0f, dt));
    if (countdown_ != nullptr) {
        countdown_->setString(std::to_string(static_cast<int>(std::ceil(seconds_ - elapsed_))));
    }
    if (progress_ != nullptr && seconds_ > 0) {
        progress_->setScaleX(elapsed_ / seconds_);
    }
}

engine::Vec2 VideoStandIn::getCloseButtonCentre() const {
    if (closeButton_ == nullptr) {
        return {};
    }
    const engine::Size s = closeButton_->getContentSize();
    return closeButton_->convertToWorldSpace({0.5f * s.width, 0.5f * s.height});
}

} // namespace plinkzar::platform::desktop
