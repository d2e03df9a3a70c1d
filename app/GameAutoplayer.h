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
// Now and then it visits the shop (on every third visit of the menu, and at
// the game over of rounds 3, 7, 11 ...): it buys a locked skin when the
// coins pay for one, selects another skin it owns, and closes the shop, by
// the back button or by a tap on the selected skin in turns. A skin the
// grid hides is first dragged into view (a drag that rests before lifting,
// so nothing glides), the way a finger scrolls.
//
// Its choices come from a generator seeded from the engine's seed, so a
// seeded run repeats exactly. step() is called by the host once per frame,
// before the engine's update; it sends at most one tap per call.
#pragma once

#include "progress/Shop.h"

#include "engine/core/Types.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace plinkzar {

class GameScene;
class KVButton;
class ShopLayer;
class ShopLayerCell;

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
    /// The shop is visited on menu visits 3, 6, 9 ... and at the game over
    /// of rounds 3, 7, 11 ...
    static constexpr int kShopMenuEvery = 3;
    static constexpr int kShopRoundEvery = 4;
    static constexpr int kShopRound = 3;

    explicit GameAutoplayer(uint64_t seed);

    /// One look at the screen, and at most one tap.
    void step();

    /// Rounds begun so far (a continued round counts once).
    int getRounds() const { return rounds_; }
    /// Shops visited so far.
    int getShopVisits() const { return shopVisits_; }

    /// The game scene the running scene shows, or null (none, or a fade).
    static GameScene* findGameScene();

private:
    /// What the shop visit does next.
    enum class ShopPlan { Buy, Select, Close, Done };
    /// A finger event of a drag, sent one per frame (Wait sends nothing).
    struct QueuedTouch {
        enum class Phase { Began, Moved, Ended, Wait } phase;
        engine::Vec2 point;
    };

    void playMenu(GameScene* scene);
    void playRound(GameScene* scene);
    void playGameover(GameScene* scene);
    void playShop(GameScene* scene);
    /// Opens the shop from this screen's shop button once per screen
    /// (screen is compared, never followed); true while doing so.
    bool visitShop(const engine::Ref* screen, KVButton* shopButton);
    /// Taps one skin of candidates (chosen at random, then kept), then goes
    /// on with next; with no candidates, goes on at once.
    void tapOneOf(ShopLayer* shop, const std::vector<SHOP_ITEM>& candidates, ShopPlan next);
    /// Taps the skin's cell once the grid is still and the cell in view,
    /// dragging it into view first; true when tapped.
    bool tapSkinWhenSettled(ShopLayer* shop, int id);
    /// A drag of the grid by dy points, resting before it lifts.
    void queueDrag(engine::Vec2 from, float dy);
    /// Taps button once it has been pressable for delay frames.
    bool pressWhenSettled(KVButton* button, int delay = kButtonDelay);
    void tap(engine::Vec2 point);
    static bool pressable(const KVButton* button);

    std::mt19937 random_;
    // What the player remembers is remembered by serial (engine::Ref), never
    // by address: a new screen may be given a freed one's address. 0: none.
    // The scene last looked at.
    uint64_t scene_ = 0;
    int rounds_ = 0;
    bool roundCounted_ = false; // the round of scene_ is counted
    int menuVisits_ = 0;
    bool menuCounted_ = false; // the menu of scene_ is counted
    bool tutorialSeen_ = false;
    // The button being waited for and the frames it has been pressable.
    uint64_t awaited_ = 0;
    int settled_ = 0;
    int aimFrames_ = -1; // frames left before firing; -1: not aiming
    int volleys_ = 0;    // volleys fired this round
    bool pausedThisRound_ = false;
    int pausedFrames_ = 0;
    int waitingFrames_ = 0; // frames spent waiting for a video's outcome
    // The game-over screen whose coins video was asked for.
    uint64_t videoScreen_ = 0;
    // The shop visit: the screen it was opened from, the shop being visited, its plan and the skin
    // aimed at
    // (-1: none chosen yet).
    uint64_t shopScreen_ = 0;
    const ShopLayer* shop_ = nullptr;
    ShopPlan shopPlan_ = ShopPlan::Done;
    int shopTarget_ = -1;
    int shopVisits_ = 0;
    int stillFrames_ = 0; // frames the grid has been still with the target in view
    std::deque<QueuedTouch> touches_;
};

} // namespace plinkzar
