// What the games service reports back to the game (the game scene listens).
// Every report has an empty default, so a listener overrides only what it
// uses. Reports arrive on the main thread.
#pragma once

#include <string>

namespace plinkzar::platform {

class GamesServiceListener {
public:
    virtual ~GamesServiceListener() = default;
    /// status: GamesService::kStatusConnected (1000) once signed in; any
    /// other value is a failure or a sign-out.
    virtual void onConnectionStatusChanged(int /*status*/) {}
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/,
                                  bool /*accepted*/) {}
    virtual void onAchievementUnlocked(const std::string& /*achievement*/) {}
};

} // namespace plinkzar::platform
