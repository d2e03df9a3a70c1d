// The desktop games service's leaderboard screen: a dark cover over the
// running scene listing the best scores with their dates, closed by a tap
// anywhere or the back key. It takes every touch and key while shown.
//
// update() (every frame, from the desktop platform) carries out a close
// asked for by a tap, so the cover never removes itself from inside its own
// touch handler.
#pragma once

#include "platform/desktop/LeaderboardPresenter.h"
#include "platform/desktop/StandInCover.h"

#include <string>

namespace plinkzar::platform::desktop {

class LeaderboardOverlay : public LeaderboardPresenter {
public:
    static constexpr int kZOrder = (1 << 20) - 1;

    explicit LeaderboardOverlay(std::string fontFile);
    ~LeaderboardOverlay() override;

    void present(const std::string& title,
                 const std::vector<LocalLeaderboard::Entry>& entries) override;
    void dismiss();
    void update(float dt);

    bool isShown() const { return cover_.isShown(); }
    engine::LayerColor* getCover() const { return cover_.getLayer(); }

private:
    StandInCover cover_;
    bool closeRequested_ = false;
};

} // namespace plinkzar::platform::desktop
