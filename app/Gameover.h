// The game-over screen: the overlay the game scene puts over a finished
// round. It shows the score and the best score (or "NEW BEST!" under a gold
// crown), then either the one-time continue offer or the full set of
// buttons.
//
// The offer is a second-chance button inside a countdown ring, with
// "NO, THANKS" beneath; the looping "circle_fill" sound ticks while it
// stands. The ring waits 0.5 s, then empties in 5 s. The offer ends when
// the player accepts (the continue callback asks for a video; the screen
// waits, unchanged, for the scene to remove it or to call
// show_all_gameover_buttons), declines (the offer scales out and the
// buttons follow 0.35 s later) or lets the ring run out (the buttons come
// at once). Each end is traced as `continue_offer {outcome}`.
//
// The full set: restart, main menu, shop (with its blinking badge, shown by
// the scene), leaderboards, share, exactly one of Facebook, Twitter and
// rate (a third each, from the game's seeded random source, drawn once per
// screen), and a video button worth 25 coins that rocks and can be used
// once.
//
// The screen knows nothing of the game: every button fires one of eleven
// callbacks that the scene binds, and a callback that was never bound is
// skipped. Buttons that animate out become inactive at once, so a second
// tap during the animation fires nothing. The screen claims every touch
// (the overlay default), so nothing beneath it reacts.
//
// Widgets are made by their getters on first use and kept. Positions and
// sizes are fractions of the container (Wc × Hc), in its coordinates
// (GameLayer::containerPoint), so the screen keeps its 9:16 design on
// phones taller than that as well. The buttons of the full set are made
// hidden and become visible when the set is shown, so a getter called early
// never puts a stray button on screen.
//
// Text inside a scaled button is rendered at its size on screen and scaled
// back, so it stays crisp however small the button's picture is drawn.
//
// Leaving the running scene while the offer stands (the back key restarts
// the round) stops the looping sound with it.
#pragma once

#include "app/GameLayer.h"
#include "app/GameoverInfo.h"

#include <functional>
#include <utility>

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace plinkzar {

class KVButton;

class Gameover : public GameLayer {
public:
    /// Fades of the offer and of the full set, seconds.
    static constexpr float kFadeInDuration = 0.125f;
    /// The ring's wait before it starts, and its run, seconds.
    static constexpr float kRingDelay = 0.5f;
    static constexpr float kRingDuration = 5.0f;
    /// The offer's scale-out, seconds, and the wait from no-thanks to the
    /// full set.
    static constexpr float kOfferScaleOutDuration = 0.1f;
    static constexpr float kButtonsAfterNoThanks = 0.35f;
    /// Coins paid for the video, as the video button reads.
    static constexpr int kVideoReward = 25;

    /// Where the screen is in its life.
    enum class State {
        Entered,         ///< created, labels filled
        Offering,        ///< the continue offer stands, the ring runs
        WaitingForVideo, ///< continue pressed, the scene shows the video
        Declined,        ///< no-thanks pressed, the buttons are on their way
        Buttons,         ///< the full set is shown
    };

    /// All callbacks empty, no widget made yet.
    static Gameover* create();
    /// The overlay base's initialisation; traced as the scene "gameover".
    bool init() override;

    /// Score "%i", best "BEST: %i", or "NEW BEST!" with a gold score and the
    /// crown when score >= best; the background black at opacity 232.
    /// Nothing moves yet: the labels fade in with the next step.
    void animate_enter(GAMEOVER_INFO info);
    /// The continue offer, once per screen.
    void show_continue();
    /// Removes the offer (and its sound) and shows the full set; the badge
    /// refresh callback fires at the end. A second call only removes what is
    /// left of an offer: the set stays as it is.
    void show_all_gameover_buttons();

    State getState() const { return state_; }

    // The callbacks, each replaced on every set; empty ones are skipped.
    void setRestartCallback(std::function<void()> c) { restartCallback_ = std::move(c); }
    void setMainMenuCallback(std::function<void()> c) { mainMenuCallback_ = std::move(c); }
    void setFacebookCallback(std::function<void()> c) { facebookCallback_ = std::move(c); }
    void setShareCallback(std::function<void()> c) { shareCallback_ = std::move(c); }
    void setLeaderboardsCallback(std::function<void()> c) { leaderboardsCallback_ = std::move(c); }
    void setRateCallback(std::function<void()> c) { rateCallback_ = std::move(c); }
    void setVideoCallback(std::function<void()> c) { videoCallback_ = std::move(c); }
    void setContinueCallback(std::function<void()> c) { continueCallback_ = std::move(c); }
    void setShopCallback(std::function<void()> c) { shopCallback_ = std::move(c); }
    void setTwitterCallback(std::function<void()> c) { twitterCallback_ = std::move(c); }
    /// Fired when the full set has been shown (the scene updates the badge).
    void setBadgeRefreshCallback(std::function<void()> c) { badgeRefreshCallback_ = std::move(c); }

    // Buttons, made on first call (those of the full set hidden). Null only
    // if a button cannot be made at all.
    KVButton* getRestartButton();
    KVButton* getMainMenuButton();
    KVButton* getFacebookButton();
    KVButton* getTwitterButton();
    KVButton* getRateButton();
    KVButton* getLeaderboardsButton();
    KVButton* getShopButton();
    KVButton* getShareButton();
    KVButton* getVideButtonButton();
    /// The offer's buttons; show_all_gameover_buttons removes them, after
    /// which a call makes a new one.
    KVButton* getContinueButton();
    KVButton* getNothanksButton();
    engine::Label* getScoreLabel();
    engine::Label* getBestScoreLabel();
    /// The shop button's badge, hidden until the scene shows it; makes the
    /// shop button.
    engine::Sprite* getShopBadge();

    // Parts made with their buttons or by animate_enter; null before.
    engine::Sprite* getCrown() const { return crown_; }
    engine::Sprite* getChanceIcon() const { return chanceIcon_; }
    engine::ProgressTimer* getCountdownRing() const { return countdownRing_; }
    engine::Label* getNothanksLabel() const { return nothanksLabel_; }
    engine::Label* getVideoAmountLabel() const { return videoAmountLabel_; }
    engine::Sprite* getVideoCoinIcon() const { return videoCoinIcon_; }

    void onExit() override;

public:
    /// Prefer the factory.
    Gameover() = default;

private:
    /// A picture button of the full set: hidden, width points wide, at
    /// position in the container, traced as traceName, doing action.
    KVButton* makeSetButton(const char* picture, const char* traceName,
                            const engine::Vec2& position, float width,
                            std::function<void()> action);
    /// The button in slot, made on first call: one of the row of small ones,
    /// steps button widths right of the centre (left when negative), firing
    /// callback (a member: it is read when the button fires).
    KVButton* rowButton(KVButton*& slot, const char* picture, const char* traceName, float steps,
                        const std::function<void()>& callback);
    /// The one of Facebook, Twitter and rate this screen shows, drawn once.
    KVButton* getSocialButton();

    void didSelect_continue();
    void didSelect_nothanks();
    void didSelect_video();
    /// The ring has run out.
    void continue_timeout();
    /// Both offer buttons scale to 0 and become inactive; the ring stops.
    void scaleOutOffer();
    void stopCircleFill();
    void traceOffer(const char* outcome) const;

    float containerWidth();
    float containerHeight();

    std::function<void()> restartCallback_;
    std::function<void()> mainMenuCallback_;
    std::function<void()> facebookCallback_;
    std::function<void()> shareCallback_;
    std::function<void()> leaderboardsCallback_;
    std::function<void()> rateCallback_;
    std::function<void()> videoCallback_;
    std::function<void()> continueCallback_;
    std::function<void()> shopCallback_;
    std::function<void()> twitterCallback_;
    std::function<void()> badgeRefreshCallback_;

    KVButton* restartButton_ = nullptr;
    KVButton* mainMenuButton_ = nullptr;
    KVButton* facebookButton_ = nullptr;
    KVButton* shareButton_ = nullptr;
    KVButton* leaderboardsButton_ = nullptr;
    KVButton* rateButton_ = nullptr;
    KVButton* videoButton_ = nullptr;
    KVButton* continueButton_ = nullptr;
    KVButton* nothanksButton_ = nullptr;
    KVButton* shopButton_ = nullptr;
    KVButton* twitterButton_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* bestScoreLabel_ = nullptr;
    engine::Label* videoAmountLabel_ = nullptr;
    engine::Sprite* videoCoinIcon_ = nullptr;
    engine::Label* nothanksLabel_ = nullptr;
    engine::Sprite* chanceIcon_ = nullptr;
    engine::Sprite* countdownBar_ = nullptr;
    engine::Sprite* crown_ = nullptr;
    engine::ProgressTimer* countdownRing_ = nullptr;
    engine::Sprite* shopBadge_ = nullptr;

    State state_ = State::Entered;
    bool offered_ = false;
    bool circleFillPlaying_ = false;
    int social_ = -1; // which of Facebook (0), Twitter (1), rate (2); -1 not drawn yet
};

} // namespace plinkzar
