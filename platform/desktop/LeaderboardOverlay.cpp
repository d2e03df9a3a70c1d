/*
 * Draws the score list as labels on a cover, placed by fractions of the cover's size so that the
 * layout scales with it. present rebuilds everything from scratch on each call. Input only raises
 * closeRequested_, and the next update acts on it through dismiss.
 */
#include "platform/desktop/LeaderboardOverlay.h"

#include "engine/scene/Label.h"

#include <cstdio>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color3B kCyan{55, 233, 220};
constexpr engine::Color3B kGrey{150, 150, 150};
} // namespace

LeaderboardOverlay::LeaderboardOverlay(std::string fontFile)
    : cover_("leaderboard", std::move(fontFile), kZOrder) {}

LeaderboardOverlay::~LeaderboardOverlay() {
    dismiss();
}

void LeaderboardOverlay::present(const std::string& title,
                                 const std::vector<LocalLeaderboard::Entry>& entries) {
    dismiss();
    // If the cover cannot be shown, nothing is drawn and the call ends quietly.
    if (!cover_.show([this](engine::Touch*) { closeRequested_ = true; },
                     [this] { closeRequested_ = true; })) {
        return;
    }
    closeRequested_ = false;
    const float w = cover_.getSize().width;
    const float h = cover_.getSize().height;
    const float unit = cover_.getUnit();
    auto label = [&](const std::string& text, float fontSize, float x, float y,
                     engine::Vec2 anchor = {0.5f, 0.5f}) {
        return cover_.addLabel(text, fontSize, {x, y}, anchor);
    };
    label("LEADERBOARD", 0.08f * unit, 0.5f * w, 0.85f * h)->setColor(kGold);
    label(title, 0.045f * unit, 0.5f * w, 0.8f * h)->setColor(kCyan);

    // Rows step down from 0.72 of the height: the first is at 0.72, the third at 0.61 and the
    // tenth at 0.225, still above the closing hint at 0.1.
    const float rowHeight = 0.055f * h;
    float y = 0.72f * h;
    if (entries.empty()) {
        label("No scores yet", 0.05f * unit, 0.5f * w, y)->setColor(kGrey);
    }
    for (size_t i = 0; i < entries.size(); ++i, y -= rowHeight) {
        char rank[32];
        std::snprintf(rank, sizeof rank, "%zu.", i + 1);
        const float font = 0.05f * unit;
        // Ranks and scores are anchored at their right edge, so numbers of different lengths line
        // up on the last digit.
        label(rank, font, 0.2f * w, y, {1, 0.5f})->setColor(i == 0 ? kGold : kGrey);
        label(std::to_string(entries[i].score), font, 0.55f * w, y, {1, 0.5f});
        // Ten characters hold a date written as YYYY-MM-DD; a shorter text is shown whole.
        label(entries[i].time.substr(0, 10), 0.035f * unit, 0.62f * w, y, {0, 0.5f})
            ->setColor(kGrey);
    }
    label("Tap to close", 0.04f * unit, 0.5f * w, 0.1f * h)->setColor(kGrey);
}

void LeaderboardOverlay::dismiss() {
    closeRequested_ = false;
    cover_.remove();
}

void LeaderboardOverlay::update(float /*dt*/) {
    // The cover also goes when its scene is no longer the one it was put on.
    if (cover_.isShown() && (closeRequested_ || cover_.lostItsScene())) {
        dismiss();
    }
}

} // namespace plinkzar::platform::desktop
