// The game's one door to the games service (sign-in, leaderboards): calls go
// to the installed plug-in (none installed: nothing happens, never
// connected), and the plug-in's reports go to the one listener. Calls are
// traced as `games_service {call, args}`, reports as
// `games_service_report {report, args}`.
//
// The listener is not owned. Each new game scene sets itself, replacing the
// previous one; whoever goes away while still registered must clear it
// (setListener(nullptr)) first. Main thread only.
#pragma once

#include "platform/GamesServiceListener.h"
#include "platform/GamesServicePlugin.h"

#include <memory>
#include <string>

namespace plinkzar::platform {

class GamesService {
public:
    /// The connection status of a signed-in service.
    static constexpr int kStatusConnected = 1000;

    static void install(std::shared_ptr<GamesServicePlugin> plugin);
    static std::shared_ptr<GamesServicePlugin> getPlugin();

    static void setListener(GamesServiceListener* listener);
    static GamesServiceListener* getListener();

    static void initialise();
    static void signIn();
    static void showAllLeaderboards();
    static void submitScore(const std::string& leaderboard, long score);
    static bool isConnected();

    /// For plug-ins: hand a report to the listener, if any.
    static void reportConnectionStatus(int status);
    static void reportScoreSubmitted(const std::string& leaderboard, long score, bool accepted);
    static void reportAchievementUnlocked(const std::string& achievement);
};

} // namespace plinkzar::platform
