// What a games service has to provide: sign-in, its own leaderboard screen
// and score submission. Implementations report back through the static
// report functions of GamesService, which reach the game's listener.
// Implementations: the desktop's LocalGamesService; on Android the games
// plug-in.
#pragma once

#include <string>

namespace plinkzar::platform {

class GamesServicePlugin {
public:
    virtual ~GamesServicePlugin() = default;
    virtual void start() = 0;
    /// Reports the connection status later (GamesService::reportConnectionStatus).
    virtual void signIn() = 0;
    /// Shows the service's leaderboard screen over the game.
    virtual void showAllLeaderboards() = 0;
    virtual void submitScore(const std::string& leaderboard, long score) = 0;
    virtual bool isConnected() const = 0;
};

} // namespace plinkzar::platform
