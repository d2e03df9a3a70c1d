// A player for soak runs and demos that goes through the game as a person
// does: it looks at what the running game scene shows and taps where a
// player's finger would, through the engine's touch dispatch, the same path
// the host's touches take. It never calls past a button.
//
// What it does, frame by frame: it waits while the loading cover is up, a
// scene fade runs, the application is in the background or a video plays;
// on the menu it presses play (and on every second visit looks at the
// tutorial first, closing it with got-it); in play it waits a moment once
// the gun is ready (the gun swings along the arc, so the moment is the aim)
// and taps the field, and once a round it pauses and continues; at game over
// it takes the continue video in even rounds and declines it in odd ones
// (the first round is round 1), watches the coins video now and then, and
// presses restart, or main menu after every third round.
//
// Its choices come from a generator seeded from the engine's seed, so a
// seeded run repeats exactly. step() is called by the host once per frame,
// before the engine's update; it sends at most one tap per call.
#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <random>

namespace plinkzar {

class GameScene;
class KVButton;

class GameAutoplayer {
public:
    /// Frames the autoplayer waits before pressing a button that has just
    /// appeared, as a person would take in the screen first.
    static constexpr int kButtonDelay = 20;
    /// The longest wait before firing a ready gun, frames.
    static constexpr int kMaxAimFrames = 50;
    /// A pause in each round after this many volleys, held this long.
    static constexpr int kPauseAfterVolleys = 3;
    static constexpr int kPauseFrames = 45;
    /// Every this many rounds, main menu instead of restart.
    static constexpr int kMainMenuEvery = 3;
    /// In rounds 2, 6, 10 ... the coins video of the game-over screen is
    /// watched before going on.
    static constexpr int kCoinsVideoEvery = 4;
    static constexpr int kCoinsVideoRound = 2;
    /// Frames the coin burst of a reward is watched before going on.
    static constexpr int kRewardFrames = 180;
    /// Frames the tutorial is read before got-it.
    static constexpr int kReadingFrames = 90;

    explicit GameAutoplayer(uint64_t seed);

    /// One look at the screen, and at most one tap.
    void step();

    /// Rounds begun so far (a continued round counts once).
    int getRounds() const { return rounds_; }

    /// The game scene the running scene shows, or null (none, or a fade).
    static GameScene* findGameScene();

private:
    void playMenu(GameScene* scene);
    void playRound(GameScene* scene);
    void playGameover(GameScene* scene);
    /// Taps button once it has been pressable for delay frames.
    bool pressWhenSettled(KVButton* button, int delay = kButtonDelay);
    void tap(engine::Vec2 point);
    static bool pressable(const KVButton* button);

    std::mt19937 random_;
    // The scene last looked at; compared, never followed (it may be gone).
    const GameScene* scene_ = nullptr;
    int rounds_ = 0;
    bool roundCounted_ = false; // the round of scene_ is counted
    int menuVisits_ = 0;
    bool menuCounted_ = false; // the menu of scene_ is counted
    bool tutorialSeen_ = false;
    // The button being waited for (compared, never followed) and the frames
    // it has been pressable.
    const KVButton* awaited_ = nullptr;
    int settled_ = 0;
    int aimFrames_ = -1; // frames left before firing; -1: not aiming
    int volleys_ = 0;    // volleys fired this round
    bool pausedThisRound_ = false;
    int pausedFrames_ = 0;
    int waitingFrames_ = 0; // frames spent waiting for a video's outcome
    // The game-over screen whose coins video was asked for (compared, never
    // followed).
    const void* videoScreen_ = nullptr;
};

} // namespace plinkzar
