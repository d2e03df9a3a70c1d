// The one controller of a game: the scene that owns the playing field of a
// round and every overlay around it (main menu, HUD and coin counter, pause,
// tutorial, game over, shop), decides which of them is on screen and answers
// every button. It is the delegate of the field, the shop manager and the ad
// facade, the games service's listener and the pause overlay's delegate.
//
// A round never restarts in place: restart and main menu build a fresh
// scene and fade to it through black in 0.35 s, so everything of the round
// dies with the old scene. Each new scene takes over the delegate roles when
// it is created; a scene that leaves the screen gives up the roles it still
// holds, so a report arriving after it was replaced reaches the new scene
// (which did not ask for it) and changes nothing.
//
// States, read from the overlays that exist and the field's flags: menu
// (the menu and the coin counter), playing (HUD), paused (pause overlay),
// game over pending (the 2.1 s of the field's end effects), game over (the
// continue offer or all buttons). The continue offer is made at most once
// per scene, on the first game over above 50 points, and is used up then
// whether or not a video is ready.
//
// Rewarded videos: a report pays or continues only if this scene asked for a
// video and has not heard its outcome yet; a report nobody here asked for
// changes nothing. A completed coins or shop video pays 25 coins 0.25 s
// later, a completed continue video clears the field and lets the round go
// on 0.25 s later; both are actions on the scene, dropped if the scene is
// asked to make way first (even while it still shows during the fade). A
// continue video that is closed early, or that ends without an
// outcome, brings all the game-over buttons, so the player is never left
// without a way on.
//
// Touches that begin on the scene are all its own: one in the top or bottom
// 5 % of the screen is ignored (a phone's edges catch stray touches), any
// other goes to the field, which fires. Buttons and blocking overlays above
// the scene are asked first. Once the scene has asked to be replaced, no
// tap, key or button of it does anything more.
//
// Traced: `scene {name: "game", shown}`, `game_start`, `pause`, `resume`,
// `new_best {score}`, `video {type, state}`, `coins {amount}` when a reward
// is paid.
//
// The code is spread over four sources: GameScene.cpp (creation, touch and
// the back key, start, pause, the field's reports, scene changes,
// leaderboards), GameSceneKeys.cpp (a keyboard's shortcuts and the focus),
// GameSceneGameover.cpp (game over, analytics, videos, the continue, the
// coin burst) and GameSceneShopAndShare.cpp (the shop, the tutorial, sharing,
// the store and social pages, the shop badges). Main thread only; overlay
// pointers are non-owning (the overlays are the scene's children).
#pragma once

#include "app/GameLayer.h"
#include "app/PauseDelegate.h"
#include "app/ShareType.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "platform/AdManagerDelegate.h"
#include "platform/GamesServiceListener.h"
#include "platform/WatchVideo.h"
#include "progress/ShopManagerDelegate.h"

#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace plinkzar {

class CoinsAmmountSprite;
class Gameover;
class HudLayer;
class MainMenu;
class PauseLayer;
class ShopLayer;
class TutorialLayer;

class GameScene : public GameLayer,
                  public Gameplayb2dDelegate,
                  public ShopManagerDelegate,
                  public platform::AdManagerDelegate,
                  public platform::GamesServiceListener,
                  public PauseDelegate {
public:
    // z-orders of the scene's children.
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kFieldZOrder = 1;
    static constexpr int kMenuZOrder = 2;
    static constexpr int kHudZOrder = 20;
    static constexpr int kGameoverZOrder = 45;
    static constexpr int kShopZOrder = 50;
    static constexpr int kCounterZOrder = 99;
    static constexpr int kPauseZOrder = 999;
    static constexpr int kTutorialZOrder = 999;

    static constexpr engine::Color3B kBackgroundColor{49, 50, 51};
    static constexpr engine::Color3B kPlayAreaColor{15, 15, 15};
    /// The score's colour above a stored best: the coins' gold.
    static constexpr engine::Color3B kNewBestColor{252, 178, 0};
    /// Touches starting below this fraction of the height, or above 1 minus
    /// it, are ignored.
    static constexpr float kIgnoredEdge = 0.05f;
    /// The fade through black to a fresh scene, seconds.
    static constexpr float kSceneFadeDuration = 0.35f;
    /// A round above this score offers a continue.
    static constexpr int kContinueScore = 50;
    /// Coins a completed coins or shop video pays, and when (seconds after
    /// the report).
    static constexpr int kVideoReward = 25;
    static constexpr float kVideoOutcomeDelay = 0.25f;
    static constexpr const char* kLeaderboard = "highscore";

    /// A new scene holding a prepared GameScene: fromMenu is kept as
    /// `loadedSceneFromMenu`; the GameScene becomes the delegate of the shop
    /// manager and the ad facade and the games service's listener; with
    /// startNow play starts at once. Null only if the scene cannot be made.
    static engine::Scene* createScene(bool fromMenu, bool startNow);
    /// The scene's layer with nothing built yet (game_prepare builds it); the
    /// loading cover goes on the first one of the process.
    static GameScene* create();
    bool init() override;
    /// Builds the backdrop, the play area, the field, the HUD, the menu and
    /// the coin counter.
    void game_prepare();
    /// The coin counter as the scene shows it, for a scene of sceneSize:
    /// 0.03 of its height high, anchored at its centre in the top right
    /// corner 0.05 of its width from the edge, touch area scale 1.25. Null
    /// if it cannot be made.
    static CoinsAmmountSprite* createCoinsCounter(const engine::Size& sceneSize);
    ~GameScene() override;

    virtual bool get_loadedSceneFromMenu() const { return loadedSceneFromMenu; }
    virtual void set_loadedSceneFromMenu(bool fromMenu) { loadedSceneFromMenu = fromMenu; }
    virtual bool getGameover_showed_continue() const { return gameover_showed_continue; }
    virtual void setGameover_showed_continue(bool shown) { gameover_showed_continue = shown; }

    // --- the field's reports ------------------------------------------------
    /// Starts play: the menu goes out while the field and the HUD start.
    void gameplay_start() override;
    /// Game over: the best score, the game-over screen (once per round end),
    /// the continue offer or all buttons, the leaderboard and analytics.
    void gameplay_gameover() override;
    /// The HUD shows the score, gold once it is above a stored best.
    void gameplay_score_didchange(int score) override;
    /// One coin, stored at once; the counter shows it without animation.
    void gameplay_coin_collect(engine::Vec2 worldPosition, float width) override;

    // --- the platform's reports ---------------------------------------------
    void ad_video_didchange_state(platform::WATCH_VIDEO_TYPE type,
                                  platform::WATCH_VIDEO_STATE state) override;
    void shop_item_selected_didchange(SHOP_ITEM item) override;
    /// 1000 (connected) is remembered as "gplayconnected"; others ignored.
    void onConnectionStatusChanged(int status) override;
    void onScoreSubmitted(const std::string& leaderboard, long score, bool accepted) override;
    void onAchievementUnlocked(const std::string& achievement) override;
    /// The larger of the stored best and the running round's score.
    int get_high_score() override;

    // --- buttons of the menu, the HUD, pause and game over ---------------------
    void didSelect_mainu_start();
    void didSelect_gameplay_pause();
    void didSelect_pause_continue();
    void didSelect_pause_main_menu();
    void didSelect_gameover_main_menu();
    void didSelect_gameover_restart();
    void didSelect_gameover_continue();
    void didSelect_gameover_video();
    void didSelect_menu_leaderboards();
    void didSelect_pause_leaderboards();
    void didSelect_gameover_leaderboards();

    // --- the shop, the tutorial, sharing and the pages --------------------------
    void didSelect_menu_shop();
    void didSelect_gameover_shop();
    void didSelect_shop_back();
    void didSecect_shop_video_reward();
    void didSelect_menu_tutorial();
    void didSelect_tutorial_got_it();
    void didSelect_menu_share();
    void didSelect_gameover_share();
    /// Shares the square picture of the best score with the share text
    /// (both types alike); no input is taken until the host reports the
    /// share's end, or the picture could not be saved.
    void share(share_type type);
    void didSelect_gameover_facebook();
    void didSelect_gameover_twitter();
    void didSelect_menu_rate();
    void didSelect_pause_rate();
    void didSelect_gameover_rate();
    /// The shop badges of the menu and the game-over screen show exactly
    /// when a skin is still locked and the player can afford one; with every
    /// skin owned they are hidden. Run when the scene is built, when the
    /// shop closes, when the game-over screen shows its buttons and when a
    /// video reward is paid.
    void refresh_menu_gameover_buttons();

    /// The burst of amount coins around centre (in the scene's coordinates).
    void coins_effect(int amount, engine::Vec2 centre);
    /// The "GAME_OVER"/"SCORE" analytics event with the score's bucket.
    void sendAnalitycsOnGameOver(int score);
    /// The bucket of a score: the score itself up to 4, then "5-10",
    /// "10-50" ... "20000-30000", ">30000".
    static std::string score_bucket_label(int score);

    /// The back key (code 6) on release; other keys are ignored.
    void onKeyReleased(int keyCode);
    /// A keyboard's shortcuts, on press: space fires as a tap on the field
    /// would (only while a round is played), p presses pause or continue,
    /// m turns the sound over as the menu's sound button does (the menu's
    /// or the pause overlay's button shows it). Other keys are ignored.
    void onKeyPressed(int keyCode);
    /// The window lost the focus: a round being played is paused, so a
    /// player who switches windows never loses a round.
    void pause_on_focus_lost();

    // --- what is on screen (tests and the autoplayer) ----------------------------
    Gameplayb2d* getField() const { return field_; }
    Gameover* getGameover() const { return gameover_; }
    MainMenu* getMainMenu() const { return mainMenu_; }
    HudLayer* getHud() const { return hud_; }
    CoinsAmmountSprite* getCoinsCounter() const { return coinsCounter_; }
    ShopLayer* getShopLayer() const { return shopLayer_; }
    PauseLayer* getPauseLayer() const { return pauseLayer_; }
    TutorialLayer* getTutorialLayer() const { return tutorialLayer_; }
    /// True once this scene asked to be replaced.
    bool isLeaving() const { return leaving_; }
    /// The video this scene asked for and has no outcome of yet
    /// (WATCH_VIDEO_TYPE_NONE when none).
    platform::WATCH_VIDEO_TYPE getRequestedVideo() const { return requestedVideo_; }

    void onExit() override;

public:
    /// Prefer the factories.
    GameScene() = default;

protected:
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    /// Fades through black to a fresh scene from the menu, starting play at
    /// once with startNow. Only the first call does anything.
    void replace_scene(bool startNow);
    /// Asks the ad facade for a video and remembers the reason.
    void request_video(platform::WATCH_VIDEO_TYPE type);
    /// 25 coins, the counter and the burst.
    void pay_video_reward();
    /// The game-over screen goes, the HUD comes back and the round goes on.
    void continue_after_video();
    /// Runs step after the video outcome delay, as an action on the scene.
    void after_video_delay(void (GameScene::*step)());
    /// Leaderboards when connected, else a sign-in.
    void show_leaderboards_or_sign_in();
    /// Gives up the delegate roles this scene still holds.
    void leave_delegate_roles();
    void bind_gameover_buttons();
    void bind_menu_buttons();

    Gameplayb2d* field_ = nullptr;
    Gameover* gameover_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
    HudLayer* hud_ = nullptr;
    CoinsAmmountSprite* coinsCounter_ = nullptr;
    ShopLayer* shopLayer_ = nullptr;
    PauseLayer* pauseLayer_ = nullptr;
    TutorialLayer* tutorialLayer_ = nullptr;
    bool loadedSceneFromMenu = false;
    /// Set once the continue offer of this scene has been used up.
    bool gameover_showed_continue = false;
    bool leaving_ = false;
    platform::WATCH_VIDEO_TYPE requestedVideo_ = platform::WATCH_VIDEO_TYPE_NONE;
};

} // namespace plinkzar
