/*
 * Plays the online games service with a local score file. connected_ gates both the leaderboard
 * screen and score submission; signIn sets it from a timer, and injectConnectionStatus sets it
 * directly.
 */
#include "platform/desktop/LocalGamesService.h"

#include "engine/core/Log.h"
#include "platform/GamesService.h"
#include "platform/desktop/UtcClock.h"

#include <utility>

namespace plinkzar::platform::desktop {

LocalGamesService::LocalGamesService(std::string leaderboardFile, TimerQueue& timers,
                                     LeaderboardPresenter* presenter,
                                     std::function<std::string()> clock)
    : leaderboard_(std::move(leaderboardFile)), timers_(timers), presenter_(presenter),
      clock_(clock ? std::move(clock) : UtcClock::now) {}

LocalGamesService::~LocalGamesService() {
    // The sign-in callback captures this, so it must not fire after destruction.
    timers_.cancelAll(this);
}

void LocalGamesService::start() {}

void LocalGamesService::signIn() {
    timers_.after(
        0,
        [this] {
            // Set here and not in signIn itself, so a score submitted before this timer fires is
            // still dropped.
            connected_ = true;
            GamesService::reportConnectionStatus(GamesService::kStatusConnected);
        },
        this);
}

void LocalGamesService::showAllLeaderboards() {
    if (!connected_) {
        engine::log("Games service: sign in to see the leaderboards");
        return;
    }
    if (presenter_ != nullptr) {
        presenter_->present(kShownLeaderboard, leaderboard_.entries(kShownLeaderboard));
    }
}

void LocalGamesService::submitScore(const std::string& leaderboard, long score) {
    if (!connected_) {
        return;
    }
    // The score is recorded at once; only the report waits for the timer.
    leaderboard_.submit(leaderboard, score, clock_());
    timers_.after(
        0, [leaderboard, score] { GamesService::reportScoreSubmitted(leaderboard, score, true); },
        this);
}

void LocalGamesService::injectConnectionStatus(int status) {
    // Any status but connected signs the service out, and the state changes before the report.
    connected_ = status == GamesService::kStatusConnected;
    GamesService::reportConnectionStatus(status);
}

} // namespace plinkzar::platform::desktop
