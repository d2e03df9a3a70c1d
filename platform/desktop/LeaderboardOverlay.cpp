#include "platform/desktop/LeaderboardOverlay.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color4B kCover{15, 15, 15, 240};
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color3B kCyan{55, 233, 220};
constexpr engine::Color3B kGrey{150, 150, 150};

void traceScene(const char* action) {
    engine::Trace::event("scene", {{"name", "leaderboard"}, {"action", action}});
}
} // namespace

LeaderboardOverlay::LeaderboardOverlay(std::string fontFile) : fontFile_(std::move(fontFile)) {}

LeaderboardOverlay::~LeaderboardOverlay() {
    dismiss();
}

void LeaderboardOverlay::present(const std::string& title,
                                 const std::vector<LocalLeaderboard::Entry>& entries) {
    dismiss();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    const float w = size.width;
    const float h = size.height;
    const float unit = std::min(w, h / 1.77f);

    cover_.reset(engine::LayerColor::create(kCover, w, h));
    engine::LayerColor* cover = cover_.get();
    scene->addChild(cover, kZOrder);
    closeRequested_ = false;

    auto label = [&](const std::string& text, float fontSize, float x, float y,
                     engine::Vec2 anchor) {
        engine::Label* l = engine::Label::createWithTTF(text, fontFile_, fontSize);
        l->setAnchorPoint(anchor);
        l->setPosition(x, y);
        cover->addChild(l);
        return l;
    };
    const engine::Vec2 centre{0.5f, 0.5f};
    label("LEADERBOARD", 0.08f * unit, 0.5f * w, 0.85f * h, centre)->setColor(kGold);
    label(title, 0.045f * unit, 0.5f * w, 0.8f * h, centre)->setColor(kCyan);

    const float rowHeight = 0.055f * h;
    float y = 0.72f * h;
    if (entries.empty()) {
        label("No scores yet", 0.05f * unit, 0.5f * w, y, centre)->setColor(kGrey);
    }
    for (size_t i = 0; i < entries.size(); ++i, y -= rowHeight) {
        char rank[32];
        std::snprintf(rank, sizeof rank, "%zu.", i + 1);
        const float font = 0.05f * unit;
        label(rank, font, 0.2f * w, y, {1, 0.5f})->setColor(i == 0 ? kGold : kGrey);
        label(std::to_string(entries[i].score), font, 0.55f * w, y, {1, 0.5f});
        label(entries[i].time.substr(0, 10), 0.035f * unit, 0.62f * w, y, {0, 0.5f})
            ->setColor(kGrey);
    }
    label("Tap to close", 0.04f * unit, 0.5f * w, 0.1f * h, centre)->setColor(kGrey);

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*) { closeRequested_ = true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, cover);
    traceScene("shown");
}

void LeaderboardOverlay::dismiss() {
    if (!cover_) {
        return;
    }
    engine::RefPtr<engine::LayerColor> cover = cover_;
    cover_.reset();
    closeRequested_ = false;
    if (cover->getParent() != nullptr) {
        cover->removeFromParent();
    } else {
        cover->cleanup();
    }
    traceScene("removed");
}

void LeaderboardOverlay::update(float /*dt*/) {
    if (cover_ && (closeRequested_ || !cover_->isRunning())) {
        dismiss();
    }
}

} // namespace plinkzar::platform::desktop
