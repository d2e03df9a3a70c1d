// The desktop's games service: a sign-in that always succeeds, leaderboards
// kept in the writable folder (LocalLeaderboard) and shown by a presenter.
//
// As a real service does, it reports on a later frame: sign-in reports
// connected (1000) through GamesService, a submitted score reports whether
// it was accepted. Scores submitted while not signed in are not recorded,
// and the leaderboard screen needs a sign-in first, so the game's own
// sign-in flow is exercised as on a phone. The connection lasts for the
// process; the game signs in again at launch when it remembers a
// connection.
#pragma once

#include "platform/GamesServicePlugin.h"
#include "platform/desktop/LeaderboardPresenter.h"
#include "platform/desktop/LocalLeaderboard.h"
#include "platform/desktop/TimerQueue.h"

#include <functional>
#include <string>

namespace plinkzar::platform::desktop {

class LocalGamesService : public GamesServicePlugin {
public:
    /// The leaderboard screen shows this leaderboard.
    static constexpr const char* kShownLeaderboard = "highscore";

    /// timers and presenter (may be null) must outlive the service. clock:
    /// the time of a new entry (wall clock when empty).
    LocalGamesService(std::string leaderboardFile, TimerQueue& timers,
                      LeaderboardPresenter* presenter, std::function<std::string()> clock = {});
    ~LocalGamesService() override;

    void start() override;
    void signIn() override;
    void showAllLeaderboards() override;
    void submitScore(const std::string& leaderboard, long score) override;
    bool isConnected() const override { return connected_; }

    /// A connection status from outside (the desktop's --input): taken as
    /// the service's state and reported at once.
    void injectConnectionStatus(int status);

    void setPresenter(LeaderboardPresenter* presenter) { presenter_ = presenter; }
    const LocalLeaderboard& getLeaderboard() const { return leaderboard_; }

private:
    LocalLeaderboard leaderboard_;
    TimerQueue& timers_;
    LeaderboardPresenter* presenter_;
    std::function<std::string()> clock_;
    bool connected_ = false;
};

} // namespace plinkzar::platform::desktop
