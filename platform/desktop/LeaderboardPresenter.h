// What shows the desktop games service's leaderboard screen over the game.
#pragma once

#include "platform/desktop/LocalLeaderboard.h"

#include <string>
#include <vector>

namespace plinkzar::platform::desktop {

class LeaderboardPresenter {
public:
    virtual ~LeaderboardPresenter() = default;
    /// Shows the entries (best first) of the leaderboard named title; a
    /// second call while shown replaces what is shown.
    virtual void present(const std::string& title,
                         const std::vector<LocalLeaderboard::Entry>& entries) = 0;
};

} // namespace plinkzar::platform::desktop
