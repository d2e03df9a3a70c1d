// The game scene as a player meets it: the cover, play, the touch bands,
// pause, the game over with its best score and continue offer, the rewarded
// videos and what their reports may and may not do, the back key and fresh
// scenes through a fade.
#include "GameSceneFixture.h"

#include "app/CoinBurst.h"
#include "app/PauseLayer.h"
#include "app/TutorialLayer.h"
#include "toolkit/KVButton.h"

#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

using platform::WATCH_VIDEO_TYPE_NONE;

// Drives a GameScene through taps, key releases, direct delegate calls and simulated time, then
// checks its nodes, the stored values and the recorded trace. A typical test calls startScene,
// whose first argument asks for the cover and whose second puts a round in play, then endRound.
// Video tests add videoReady before the request and report after it. Delays are pinned by stepping
// with frames or seconds to just before and just after the limit. After a restart or a return to
// the menu, scene() and field() must be fetched again, because a new GameScene replaces the old
// one. The table-driven scene suites derive from this fixture and add a parameter.
class GameSceneTest : public GameSceneFixture {};

// The count covers whatever the recorder holds, so it adds up over a whole test, restarts
// included, unless the test clears the recorded lines first.
size_t count(const std::string& event) {
    return TraceRecorder::events(event).size();
}

/// Children of node drawn from picture (the coin burst's coins).
int childrenWithZOrder(const engine::Node* node, int z) {
    // Matching goes by local z order alone and looks at direct children, not grandchildren. A
    // count therefore means "coins" or "dimmers" just as long as no other child of the node uses
    // the same z order.
    int n = 0;
    for (const engine::Node* child : node->getChildren()) {
        n += child->getLocalZOrder() == z ? 1 : 0;
    }
    return n;
}

// The cover has to swallow taps as well as hide the scene. Tapping throughout its life and finding
// no game_start or button event shows that nothing underneath was reached.
TEST_F(GameSceneTest, TheCoverTakesEveryTapForItsFirstTwoAndAHalfSeconds) {
    GameScene* game = startScene(true);
    ASSERT_NE(game->getChildByTag(LoadingLayer::kTag), nullptr);
    EXPECT_EQ(game->getChildByTag(LoadingLayer::kTag)->getLocalZOrder(), LoadingLayer::kZOrder);
    // Fourteen passes of 10 frames make 140 frames, about 2.33 s at 60 frames a second, so the
    // last taps still land under the cover. The 0.2 s after the loop carries the time past 2.5 s.
    for (int i = 0; i < 140; i += 10) {
        tapButton(game->getMainMenu()->getPlayButton());
        tapAt(0.5f, 0.5f);
        frames(10);
    }
    EXPECT_EQ(count("game_start"), 0u);
    EXPECT_EQ(count("button"), 0u);
    seconds(0.2f);
    EXPECT_EQ(game->getChildByTag(LoadingLayer::kTag), nullptr);
    tapAt(0.5f, 0.425f); // where the play button is
    EXPECT_EQ(count("game_start"), 1u);
    EXPECT_TRUE(field()->getIs_started());
}

// The flag lives in the Game singleton and not in the scene, which is why the scene made by a
// restart can know that the cover has been shown.
TEST_F(GameSceneTest, TheCoverIsShownOncePerProcessNotAfterARestart) {
    startScene(true);
    EXPECT_TRUE(Game::getInstance()->getDidShowLoading());
    // The cover takes taps for 2.5 s, so the wait must be longer than that before play() can work.
    seconds(2.6f);
    play();
    endRound(3);
    scene()->didSelect_gameover_restart();
    seconds(0.5f);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->getChildByTag(LoadingLayer::kTag), nullptr);
    EXPECT_TRUE(field()->getIs_started()) << "restart plays at once";
}

TEST_F(GameSceneTest, TheSceneIsBuiltInItsOrder) {
    GameScene* game = startScene();
    EXPECT_EQ(game->getField()->getLocalZOrder(), GameScene::kFieldZOrder);
    EXPECT_EQ(game->getMainMenu()->getLocalZOrder(), GameScene::kMenuZOrder);
    EXPECT_EQ(game->getHud()->getLocalZOrder(), GameScene::kHudZOrder);
    EXPECT_EQ(game->getCoinsCounter()->getLocalZOrder(), GameScene::kCounterZOrder);
    EXPECT_EQ(game->getContainer()->getColor(), GameScene::kPlayAreaColor);
    EXPECT_EQ(game->getContainer()->getOpacity(), 255);
    // The HUD refers to the scene's own counter node and does not hold a second one, so both must
    // name the same object.
    EXPECT_EQ(game->getHud()->getCoinsSprite(), game->getCoinsCounter());
    // The scene registers itself for ad and games-service callbacks while it is being built.
    // Without this, video reports and connection changes would not reach it.
    EXPECT_EQ(platform::AdManager::getInstance()->getDelegate(), game);
    EXPECT_EQ(platform::GamesService::getListener(), game);
    EXPECT_FALSE(game->getField()->getIs_started());
    // The counter sits in the top right corner, 0.05 W from the edge.
    const engine::Rect counter = game->getCoinsCounter()->getBoundingBox();
    // The right edge is the origin plus the width, expected at 540 * 0.95 = 513. The tolerance of
    // one unit absorbs rounding in the layout.
    EXPECT_NEAR(counter.origin.x + counter.size.width, 540 * 0.95f, 1.0f);
    EXPECT_NEAR(onScreen(game->getCoinsCounter()).y, 960 * 0.96f, 1.0f);
    // The backdrop: the first child, the scene's size, (49, 50, 51).
    const auto* backdrop = dynamic_cast<const engine::Sprite*>(game->getChildren().front());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), GameScene::kBackgroundZOrder);
    EXPECT_EQ(backdrop->getColor(), GameScene::kBackgroundColor);
    EXPECT_EQ(backdrop->getContentSize().width, 540);
    EXPECT_EQ(backdrop->getContentSize().height, 960);
}

// The round starts on the tap itself, while the menu needs about a second to leave. Both exist
// together in between, so the menu must stop taking input at once or a second tap would start the
// round twice.
TEST_F(GameSceneTest, PlayStartsTheRoundWhileTheMenuGoesOut) {
    GameScene* game = startScene();
    tapAt(0.5f, 0.425f);
    EXPECT_TRUE(field()->getIs_started());
    EXPECT_EQ(count("game_start"), 1u);
    EXPECT_NE(game->getMainMenu(), nullptr) << "the menu is still on its way out";
    tapAt(0.5f, 0.425f); // the menu's play is inactive now: the tap fires the gun
    EXPECT_EQ(count("game_start"), 1u);
    seconds(1.05f);
    EXPECT_EQ(game->getMainMenu(), nullptr);
    EXPECT_EQ(game->getHud()->getTopBar()->getOpacity(), 255);
}

// One row of the touch table: y is a fraction of the screen height measured from the bottom, and
// fires says whether a tap there may shoot.
struct Band {
    const char* name;
    float y;
    bool fires;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages. Without
// it a row would be printed as raw bytes. The other row types below do the same.
void PrintTo(const Band& b, std::ostream* os) {
    *os << b.name;
}

// The scene fixture already brings in the GoogleTest base class, so the parameter is added through
// WithParamInterface. TestWithParam would bring in that base a second time.
class TouchBandTest : public GameSceneTest, public ::testing::WithParamInterface<Band> {};

TEST_P(TouchBandTest, TouchesAtTheEdgesAreIgnored) {
    startScene(false, true);
    seconds(1.1f); // the menu is gone
    // The field must be ready before the tap. Otherwise a row expecting no volley would pass
    // because the gun was not ready, and not because the band ignored the touch.
    ASSERT_TRUE(field()->isReadyToFire());
    tapAt(0.5f, GetParam().y);
    EXPECT_EQ(count("volley_fired"), GetParam().fires ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Heights, TouchBandTest,
                         ::testing::Values(Band{"Bottom", 0.04f, false},
                                           Band{"JustAboveTheBottomBand", 0.06f, true},
                                           Band{"Middle", 0.5f, true},
                                           Band{"JustBelowTheTopBand", 0.94f, true},
                                           Band{"Top", 0.97f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, PauseStopsTheRoundUntilTheOverlayHasGone) {
    GameScene* game = startScene(false, true);
    seconds(1.1f);
    tapButton(game->getHud()->getPauseButton());
    ASSERT_NE(game->getPauseLayer(), nullptr);
    EXPECT_TRUE(field()->getIs_paused());
    EXPECT_EQ(game->getPauseLayer()->getLocalZOrder(), GameScene::kPauseZOrder);
    EXPECT_EQ(count("pause"), 1u);
    tapButton(game->getPauseLayer()->getContinueButton());
    // The exit animation ends between 0.7 s and 0.8 s after the tap. Checking on both sides proves
    // that the field resumes when the overlay goes and not when the button is pressed.
    seconds(0.7f);
    EXPECT_TRUE(field()->getIs_paused()) << "paused until the exit animation ends";
    seconds(0.1f);
    EXPECT_EQ(game->getPauseLayer(), nullptr);
    EXPECT_FALSE(field()->getIs_paused());
    EXPECT_EQ(count("resume"), 1u);
}

// With 30 stored and 44 on the board, the overlay must show the larger of the two. The running
// round has not ended, so reading the stored value alone would give 30.
TEST_F(GameSceneTest, ThePauseOverlayShowsTheBestIncludingTheRunningRound) {
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 30);
    GameScene* game = startScene(false, true);
    field()->setScore(44);
    game->didSelect_gameplay_pause();
    EXPECT_EQ(game->getPauseLayer()->getBestLabel()->getString(), "BEST: 44");
}

// One row of the continue table: the final score, whether a video is available, and whether the
// game-over screen should open with the offer.
struct Offer {
    const char* name;
    int score;
    bool videoReady;
    bool offered;
};
void PrintTo(const Offer& o, std::ostream* os) {
    *os << o.name;
}

class ContinueOfferTest : public GameSceneTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(ContinueOfferTest, IsMadeAbove50WithAVideoAndUsedUpAbove50Regardless) {
    const Offer& c = GetParam();
    startScene(false, true);
    // The video has to be ready before the round ends, because the screen's state is checked as
    // soon as it is up.
    if (c.videoReady) {
        videoReady();
    }
    endRound(c.score);
    Gameover* gameover = scene()->getGameover();
    ASSERT_NE(gameover, nullptr);
    EXPECT_EQ(gameover->getState(),
              c.offered ? Gameover::State::Offering : Gameover::State::Buttons);
    // The flag follows the score alone. With 51 and no video the screen goes straight to its
    // buttons, yet the one continue counts as used; with 50 it stays unused even if a video is
    // ready.
    EXPECT_EQ(scene()->getGameover_showed_continue(), c.score > 50);
}

// 50 and 51 sit on either side of the limit, each with and without a video, so just one of the
// four combinations produces an offer.
INSTANTIATE_TEST_SUITE_P(Scores, ContinueOfferTest,
                         ::testing::Values(Offer{"Score50WithVideo", 50, true, false},
                                           Offer{"Score50WithoutVideo", 50, false, false},
                                           Offer{"Score51WithVideo", 51, true, true},
                                           Offer{"Score51WithoutVideo", 51, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, AWatchedContinueVideoLetsTheRoundGoOnAndItsNextEndShowsAllButtons) {
    GameScene* game = startScene(false, true);
    videoReady();
    endRound(51);
    tapButton(game->getGameover()->getContinueButton());
    EXPECT_EQ(game->getRequestedVideo(), platform::WATCH_VIDEO_TYPE_CONTINUE);
    ASSERT_TRUE(platform_->getVideoStandIn().isShown());
    report("completed");
    // 0.2 s is short of the 0.25 s delay, and the further 0.1 s makes 0.3 s, which is past it.
    seconds(0.2f);
    EXPECT_NE(game->getGameover(), nullptr) << "the continue comes 0.25 s after the report";
    seconds(0.1f);
    EXPECT_EQ(game->getGameover(), nullptr);
    EXPECT_FALSE(field()->getIs_gameover());
    EXPECT_EQ(field()->getScore(), 51) << "a continue keeps the score";
    EXPECT_TRUE(game->getHud()->getTopBar()->isVisible());
    EXPECT_TRUE(game->getHud()->getScoreLabel()->isVisible());

    // A video is ready again and 80 is above 50, so both conditions for an offer hold. The screen
    // must still open with its buttons, because the continue was used up by the first game over.
    videoReady();
    endRound(80);
    ASSERT_NE(game->getGameover(), nullptr);
    EXPECT_EQ(game->getGameover()->getState(), Gameover::State::Buttons);
}

TEST_F(GameSceneTest, AContinueVideoClosedEarlyOrEndedWithoutAnOutcomeBringsAllButtons) {
    // Each pass starts its own scene, so the continue used in the first pass does not block the
    // offer in the second.
    for (const char* outcome : {"cancelled", "ended"}) {
        SCOPED_TRACE(outcome);
        GameScene* game = startScene(false, true);
        videoReady();
        endRound(70);
        tapButton(game->getGameover()->getContinueButton());
        ASSERT_EQ(game->getGameover()->getState(), Gameover::State::WaitingForVideo);
        report(outcome);
        frames(1);
        EXPECT_EQ(game->getGameover()->getState(), Gameover::State::Buttons);
        // Waiting longer than the 0.25 s continue delay shows that no late continue was scheduled
        // by the failed video.
        seconds(0.5f);
        EXPECT_TRUE(field()->getIs_gameover()) << "no continue";
    }
}

TEST_F(GameSceneTest, AFirstRoundEndingWith0StoresAndShows0AsANewBest) {
    // The default of -1 tells an absent key from a stored 0, which a default of 0 would hide.
    auto stored = [] { return KVUserDefault::getInstance()->getIntegerForKey("score_0", -1); };
    ASSERT_EQ(stored(), -1);
    startScene(false, true);
    endRound(0);
    EXPECT_EQ(stored(), 0) << "0 is stored, not left absent";
    ASSERT_EQ(count("new_best"), 1u);
    EXPECT_NE(TraceRecorder::events("new_best")[0].find("\"score\":0"), std::string::npos);
    EXPECT_EQ(scene()->getGameover()->getBestScoreLabel()->getString(), "NEW BEST!");
}

// The round's 70 does not beat the stored 120, so the record stays and no new_best is traced. What
// goes to the leaderboard is the best, 120, and not the score just made.
TEST_F(GameSceneTest, ABestIsKeptAboveALowerScoreAndSubmittedToTheLeaderboard) {
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 120);
    startScene(false, true);
    endRound(70);
    EXPECT_EQ(Game::getScore(0), 120);
    EXPECT_EQ(count("new_best"), 0u);
    EXPECT_EQ(scene()->getGameover()->getBestScoreLabel()->getString(), "BEST: 120");
    const auto submitted = TraceRecorder::events("games_service");
    ASSERT_FALSE(submitted.empty());
    // The arguments are JSON inside a JSON string, so the trace line itself holds backslashes
    // before the quotes. The C++ literal has to escape both the backslash and the quote.
    EXPECT_NE(submitted.back().find("[\\\"highscore\\\",120]"), std::string::npos)
        << submitted.back();
}

// The field may report the end of a round more than once. Both reports are traced, but analytics,
// the new best and the screen must each happen once.
TEST_F(GameSceneTest, SeveralGameOversOfOneRowMakeOneScreen) {
    startScene(false, true);
    field()->setScore(12);
    field()->game_over();
    field()->game_over();
    // The screen comes some time after the field's game over, so the test waits before counting.
    seconds(2.2f);
    EXPECT_EQ(count("gameplay_gameover"), 2u);
    EXPECT_EQ(count("analytics"), 1u);
    EXPECT_EQ(count("new_best"), 1u);
    // getGameover() returns a single pointer and could not reveal a second screen, so the children
    // are counted by type.
    int screens = 0;
    for (const engine::Node* child : scene()->getChildren()) {
        screens += dynamic_cast<const Gameover*>(child) ? 1 : 0;
    }
    EXPECT_EQ(screens, 1);
}

// One row of the colour table: stored is the best before the round, with 0 meaning that no best is
// written, and gold is the expected colour of the score.
struct Best {
    const char* name;
    int stored;
    int score;
    bool gold;
};
void PrintTo(const Best& b, std::ostream* os) {
    *os << b.name;
}

class NewBestColourTest : public GameSceneTest, public ::testing::WithParamInterface<Best> {};

// Gold needs a stored best and a score strictly above it. With 30 stored, 30 keeps the normal
// colour and 31 turns gold; with nothing stored even 5000 stays normal.
TEST_P(NewBestColourTest, TheScoreTurnsGoldOnlyAboveAStoredBest) {
    const Best& c = GetParam();
    if (c.stored > 0) {
        KVUserDefault::getInstance()->setIntegerForKey("score_0", c.stored);
    }
    GameScene* game = startScene(false, true);
    // The scene's handler is called directly, so the label can be checked without playing up to
    // the score.
    game->gameplay_score_didchange(c.score);
    engine::Label* label = game->getHud()->getScoreLabel();
    EXPECT_EQ(label->getString(), std::to_string(c.score));
    EXPECT_EQ(label->getColor(), c.gold ? GameScene::kNewBestColor : HudLayer::kScoreColor);
}

INSTANTIATE_TEST_SUITE_P(Scores, NewBestColourTest,
                         ::testing::Values(Best{"AtTheBest", 30, 30, false},
                                           Best{"AboveTheBest", 30, 31, true},
                                           Best{"NoStoredBest", 0, 31, false},
                                           Best{"NoStoredBestHighScore", 0, 5000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BucketCase {
    int score;
    const char* label;
};
void PrintTo(const BucketCase& c, std::ostream* os) {
    *os << c.score;
}

// The label comes from a static function of the score, so this suite needs no scene and uses the
// plain parameter fixture.
class BucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(BucketTest, AScoreFallsInItsBucket) {
    EXPECT_EQ(GameScene::score_bucket_label(GetParam().score), GetParam().label);
}

// Both ends of each range are listed. The lower end belongs to the range and the upper end to the
// next one: 9 gives "5-10", while 10 gives "10-50". 30000 already falls in ">30000" in spite of
// the sign. The score is also the test's suffix, so no score may appear twice.
INSTANTIATE_TEST_SUITE_P(
    Scores, BucketTest,
    ::testing::Values(BucketCase{0, "0"}, BucketCase{4, "4"}, BucketCase{5, "5-10"},
                      BucketCase{9, "5-10"}, BucketCase{10, "10-50"}, BucketCase{49, "10-50"},
                      BucketCase{50, "50-100"}, BucketCase{99, "50-100"},
                      BucketCase{100, "100-500"}, BucketCase{499, "100-500"},
                      BucketCase{500, "500-1000"}, BucketCase{999, "500-1000"},
                      BucketCase{1000, "1000-2000"}, BucketCase{1999, "1000-2000"},
                      BucketCase{2000, "2000-3000"}, BucketCase{2999, "2000-3000"},
                      BucketCase{3000, "3000-5000"}, BucketCase{4999, "3000-5000"},
                      BucketCase{5000, "5000-7000"}, BucketCase{6999, "5000-7000"},
                      BucketCase{7000, "7000-10000"}, BucketCase{9999, "7000-10000"},
                      BucketCase{10000, "10000-15000"}, BucketCase{14999, "10000-15000"},
                      BucketCase{15000, "15000-20000"}, BucketCase{19999, "15000-20000"},
                      BucketCase{20000, "20000-30000"}, BucketCase{29999, "20000-30000"},
                      BucketCase{30000, ">30000"}, BucketCase{250000, ">30000"}),
    [](const auto& info) { return std::to_string(info.param.score); });

// 49 is the last score labelled "10-50". The whole run of fields is matched, so a change in their
// order or names in the trace also fails the test.
TEST_F(GameSceneTest, GameOverSendsItsBucketToAnalytics) {
    startScene(false, true);
    endRound(49);
    const auto sent = TraceRecorder::events("analytics");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"category\":\"GAME_OVER\",\"action\":\"SCORE\",\"label\":\"10-50\","
                           "\"value\":0"),
              std::string::npos)
        << sent[0];
}

TEST_F(GameSceneTest, ACompletedCoinsVideoPays25OnceAfterAQuarterSecondWithTheBurst) {
    // A starting balance of 10 shows that the reward is added and does not overwrite: 10 + 25 =
    // 35.
    Game::addCoins(10);
    GameScene* game = startScene(false, true);
    endRound(20);
    videoReady();
    frames(30); // the buttons are in
    game->didSelect_gameover_video();
    report("completed");
    // At 60 frames a second the quarter second is 15 frames. After 14 nothing is paid, and after
    // 16 the coins are stored.
    frames(14);
    EXPECT_EQ(storedCoins(), 10);
    frames(2);
    EXPECT_EQ(storedCoins(), 35);
    ASSERT_EQ(count("coins"), 1u);
    EXPECT_NE(TraceRecorder::events("coins")[0].find("\"amount\":25"), std::string::npos);
    // The burst shows one coin for each coin paid, over a single dimmer.
    EXPECT_EQ(childrenWithZOrder(game, CoinBurst::kCoinZOrder), 25);
    EXPECT_EQ(childrenWithZOrder(game, CoinBurst::kDimmerZOrder), 1);
    bool amountShown = false;
    for (engine::Node* child : game->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            amountShown = amountShown || label->getString() == "+25";
        }
    }
    EXPECT_TRUE(amountShown);
    EXPECT_EQ(game->getCoinsCounter()->getCoinsLabel()->getString(), "35");

    // The first report used up the request, so a repeated one finds nothing to pay. The balance is
    // read after 0.5 s, when a second payment would have been due.
    report("completed"); // a second report of the same video
    seconds(0.5f);
    EXPECT_EQ(storedCoins(), 35);
    seconds(4.5f);
    EXPECT_EQ(childrenWithZOrder(game, CoinBurst::kCoinZOrder), 0) << "the burst cleans up";
    EXPECT_EQ(childrenWithZOrder(game, CoinBurst::kDimmerZOrder), 0);
}

// The rewarded-video outcome table, row by row: which video the player
// asked for, what the host reported, and what the scene does about it.
enum class Asked { Coins, Shop, Continue };
struct Outcome {
    const char* name;
    Asked asked;
    const char* report;
    bool pays;      // 25 coins and the burst
    bool continues; // the game-over screen goes and the round goes on
    bool buttons;   // the game-over screen shows all its buttons
};
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.name;
}

class VideoOutcomeTest : public GameSceneTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(VideoOutcomeTest, ActsOnItsRowAndFetchesTheNextVideo) {
    const Outcome& c = GetParam();
    GameScene* game = startScene(false, true);
    videoReady();
    // 70 is above 50 and, with the video made ready beforehand, brings the continue offer. 20
    // stays below the limit and brings the plain buttons from which the coins and shop videos are
    // reached.
    endRound(c.asked == Asked::Continue ? 70 : 20);
    frames(30); // the screen's buttons (or its offer) are in
    Gameover* gameover = game->getGameover();
    ASSERT_NE(gameover, nullptr);
    switch (c.asked) {
    case Asked::Coins:
        game->didSelect_gameover_video();
        break;
    case Asked::Shop:
        game->didSelect_gameover_shop();
        game->didSecect_shop_video_reward();
        break;
    case Asked::Continue:
        ASSERT_EQ(gameover->getState(), Gameover::State::Offering);
        tapButton(gameover->getContinueButton());
        break;
    }
    ASSERT_TRUE(platform_->getVideoStandIn().isShown());
    // Earlier host calls and coin events are dropped here, so the counts below cover just what
    // follows the report.
    TraceRecorder::lines().clear();
    report(c.report);
    frames(1);
    // The next video is asked for at once, whatever the outcome.
    size_t fetches = 0;
    for (const std::string& call : TraceRecorder::events("host_call")) {
        fetches += call.find("fetchHeyzapVideoAd") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(fetches, 1u);
    // The 0.3 s lets both delayed effects, the payment and the continue, pass their 0.25 s before
    // the results are read.
    seconds(0.3f);
    EXPECT_EQ(storedCoins(), c.pays ? 25 : 0);
    EXPECT_EQ(count("coins"), c.pays ? 1u : 0u);
    EXPECT_EQ(childrenWithZOrder(game, CoinBurst::kCoinZOrder), c.pays ? 25 : 0);
    EXPECT_EQ(field()->getIs_gameover(), !c.continues);
    // The screen must be gone exactly when the row continues. A row that does not continue fails
    // if the screen has disappeared.
    EXPECT_EQ(game->getGameover() == nullptr, c.continues);
    // A false buttons value is not checked as an opposite: it covers rows where the screen is gone
    // and the shop rows, where its state is left open.
    if (c.buttons) {
        ASSERT_NE(game->getGameover(), nullptr);
        EXPECT_EQ(game->getGameover()->getState(), Gameover::State::Buttons);
    }
    EXPECT_EQ(game->getRequestedVideo(), WATCH_VIDEO_TYPE_NONE) << "the outcome was heard";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VideoOutcomeTest,
    ::testing::Values(
        Outcome{"CoinsCompletedPays", Asked::Coins, "completed", true, false, true},
        Outcome{"ShopCompletedPays", Asked::Shop, "completed", true, false, false},
        Outcome{"ContinueCompletedContinues", Asked::Continue, "completed", false, true, false},
        Outcome{"CoinsCancelledPaysNothing", Asked::Coins, "cancelled", false, false, true},
        Outcome{"ShopCancelledPaysNothing", Asked::Shop, "cancelled", false, false, false},
        Outcome{"ContinueCancelledShowsTheButtons", Asked::Continue, "cancelled", false, false,
                true},
        Outcome{"CoinsEndedPaysNothing", Asked::Coins, "ended", false, false, true},
        Outcome{"ContinueEndedShowsTheButtons", Asked::Continue, "ended", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, AVideoReportNobodyAskedForChangesNothing) {
    GameScene* game = startScene(false, true);
    endRound(70);
    // No video was requested, so even "completed" must neither pay nor continue. The score of 70
    // makes the unwanted continue worth ruling out.
    for (const char* state : {"completed", "cancelled", "ended"}) {
        report(state);
    }
    seconds(0.5f);
    EXPECT_EQ(storedCoins(), 0);
    EXPECT_NE(game->getGameover(), nullptr);
    EXPECT_TRUE(field()->getIs_gameover());
    EXPECT_EQ(count("coins"), 0u);
}

TEST_F(GameSceneTest, AVideoOutcomeAfterTheSceneWasReplacedPaysNothing) {
    GameScene* game = startScene(false, true);
    endRound(20);
    videoReady();
    game->didSelect_gameover_video();
    // The restart comes before the report, so the outcome arrives when the scene that asked is
    // already being left.
    game->didSelect_gameover_restart();
    report("completed");
    seconds(1.0f);
    EXPECT_EQ(storedCoins(), 0);
    EXPECT_EQ(scene()->getRequestedVideo(), WATCH_VIDEO_TYPE_NONE);

    // Replaced within the quarter second: the reward is dropped with it.
    game = scene();
    endRound(20);
    videoReady();
    game->didSelect_gameover_video();
    report("completed");
    frames(2);
    game->didSelect_gameover_main_menu();
    seconds(1.0f);
    EXPECT_EQ(storedCoins(), 0);
}

TEST_F(GameSceneTest, ARewardIsDroppedWheneverTheSceneIsReplacedWithinTheQuarterSecond) {
    // The old scene stays on screen for half the fade: a reward due then
    // would be paid behind the new scene's back, whose counter was filled
    // when it was made.
    startScene();
    // All four delays are below the 15 frames of the quarter second. 14 leaves the scene just
    // before the payment falls due, when half the fade would easily outlast it.
    for (int after : {1, 6, 10, 14}) {
        SCOPED_TRACE(after);
        GameScene* game = scene();
        // Each pass begins on the menu, first from startScene() and later from the previous pass's
        // return to it, so the round has to be started by hand.
        game->didSelect_mainu_start();
        endRound(20);
        videoReady();
        frames(30);
        game->didSelect_gameover_video();
        report("completed");
        frames(after);
        game->didSelect_gameover_main_menu();
        seconds(1.0f);
        ASSERT_NE(scene(), nullptr);
        ASSERT_NE(scene(), game);
        EXPECT_EQ(storedCoins(), 0);
        EXPECT_EQ(count("coins"), 0u);
        // The counter must agree with storage. A late payment would raise the stored balance while
        // the new counter still showed the old one.
        EXPECT_EQ(scene()->getCoinsCounter()->getCoinsLabel()->getString(),
                  std::to_string(storedCoins()))
            << "the new scene shows the stored balance";
    }
}

TEST_F(GameSceneTest, TapsAndTheBackKeyDuringTheFadeDoNothing) {
    GameScene* game = startScene(false, true);
    endRound(3);
    game->didSelect_gameover_restart();
    // Input is tried twice: here before the director has switched to the transition, and again
    // below while the fade is the running scene.
    back();
    tapAt(0.5f, 0.425f);
    frames(1);
    ASSERT_NE(
        dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance().getRunningScene()),
        nullptr);
    back();
    tapAt(0.5f, 0.5f);
    seconds(0.5f);
    EXPECT_FALSE(engine::Director::getInstance().isEnding());
    EXPECT_EQ(count("game_start"), 2u) << "the first round and the restart";
    EXPECT_EQ(count("pause"), 0u);
    // The restarted round plays at once, so a tap at mid-height that got through would have fired
    // a volley.
    EXPECT_EQ(count("volley_fired"), 0u);
}

// The states the back key can meet. Pending is the gap between the field's game over and the
// arrival of the game-over screen.
enum class Situation { Gameover, Paused, Playing, Pending, Menu, MenuWithTutorial };
struct BackRow {
    const char* name;
    Situation situation;
};
void PrintTo(const BackRow& r, std::ostream* os) {
    *os << r.name;
}

class BackKeyTest : public GameSceneTest, public ::testing::WithParamInterface<BackRow> {
protected:
    // An ordinary helper and not GoogleTest's SetUp: the test calls it with its situation. Playing
    // and Menu need nothing beyond startScene, so they fall to the default.
    void setUp(Situation s) {
        const bool playing = s != Situation::Menu && s != Situation::MenuWithTutorial;
        GameScene* game = startScene(false, playing);
        switch (s) {
        case Situation::Gameover:
            endRound(10);
            break;
        case Situation::Paused:
            game->didSelect_gameplay_pause();
            break;
        case Situation::Pending:
            // Ten frames are too few for the game-over screen to appear, which leaves the round
            // over with no screen to act on.
            field()->game_over();
            frames(10);
            break;
        case Situation::MenuWithTutorial:
            game->didSelect_menu_tutorial();
            break;
        default:
            break;
        }
        frames(1);
    }
};

TEST_P(BackKeyTest, TheFirstMatchingRowApplies) {
    const Situation s = GetParam().situation;
    setUp(s);
    GameScene* game = scene();
    input().dispatchKeyReleased(42); // other keys are ignored
    EXPECT_FALSE(game->isLeaving());
    back();
    frames(1);
    engine::Director& director = engine::Director::getInstance();
    switch (s) {
    case Situation::Gameover:
        EXPECT_TRUE(game->isLeaving()) << "restart";
        // The restart runs through a fade, so the new scene is looked at after it has finished.
        // From here scene() and field() refer to the new one, and game must not be used.
        seconds(0.5f);
        EXPECT_TRUE(field()->getIs_started());
        EXPECT_EQ(scene()->getGameover(), nullptr);
        break;
    case Situation::Paused:
        // Continuing plays the overlay's exit animation, which needs more than 0.7 s, and the
        // field stays paused until it ends.
        seconds(0.8f);
        EXPECT_EQ(game->getPauseLayer(), nullptr) << "continue";
        EXPECT_FALSE(field()->getIs_paused());
        break;
    case Situation::Playing:
        EXPECT_NE(game->getPauseLayer(), nullptr) << "pause";
        break;
    case Situation::Pending:
        EXPECT_EQ(game->getPauseLayer(), nullptr) << "nothing";
        EXPECT_FALSE(game->isLeaving());
        EXPECT_FALSE(director.isEnding());
        break;
    case Situation::Menu:
    case Situation::MenuWithTutorial:
        // An open tutorial does not absorb the key: the application ends just as it does from the
        // bare menu.
        EXPECT_TRUE(director.isEnding()) << "the application ends";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BackKeyTest,
    ::testing::Values(BackRow{"GameoverRestarts", Situation::Gameover},
                      BackRow{"PausedContinues", Situation::Paused},
                      BackRow{"PlayingPauses", Situation::Playing},
                      BackRow{"BeforeTheGameoverScreenNothing", Situation::Pending},
                      BackRow{"MenuEndsTheApplication", Situation::Menu},
                      BackRow{"MenuWithTutorialEndsTheApplication", Situation::MenuWithTutorial}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, MainMenuIsAFreshSceneOnTheMenu) {
    GameScene* first = startScene(false, true);
    first->didSelect_gameplay_pause();
    first->didSelect_pause_main_menu();
    first->didSelect_pause_main_menu(); // a second press does nothing more
    seconds(0.5f);
    GameScene* next = scene();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_NE(next->getMainMenu(), nullptr);
    EXPECT_FALSE(next->getField()->getIs_started());
    // The delegate must point to the new scene once the old one has gone, or its video reports
    // would have no receiver.
    EXPECT_EQ(platform::AdManager::getInstance()->getDelegate(), next);
    const auto shown = TraceRecorder::events("scene");
    // Two shown scenes are expected, the first and its replacement. A second press that was not
    // ignored would add a third.
    int games = 0;
    for (const std::string& line : shown) {
        games += line.find("\"name\":\"game\",\"shown\":true") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(games, 2);
}

TEST_F(GameSceneTest, TheTutorialOpensFromTheMenuAndGotItClosesIt) {
    GameScene* game = startScene();
    tapButton(game->getMainMenu()->getTutorialButton());
    ASSERT_NE(game->getTutorialLayer(), nullptr);
    EXPECT_EQ(game->getTutorialLayer()->getLocalZOrder(), GameScene::kTutorialZOrder);
    game->didSelect_menu_tutorial(); // a second one keeps the first
    TutorialLayer* tutorial = game->getTutorialLayer();
    frames(10);
    tapButton(tutorial->getGotItButton());
    EXPECT_EQ(game->getTutorialLayer(), nullptr);
    // The tutorial lies over the menu, so the tap on its button must not reach the play button
    // below.
    EXPECT_EQ(count("game_start"), 0u);
}

TEST_F(GameSceneTest, LeaderboardsAskForASignInUntilTheServiceIsConnected) {
    GameScene* game = startScene();
    tapButton(game->getMainMenu()->getLeaderboardsButton());
    const auto calls = TraceRecorder::events("games_service");
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("sign_in"), std::string::npos);
    frames(2); // the desktop service reports connected on a later frame
    // The flag is written on connection, and the next tap on the same button uses it to choose the
    // leaderboards over another sign-in.
    EXPECT_TRUE(KVUserDefault::getInstance()->getBoolForKey(Game::kGamesServiceKey, false));
    frames(10);
    tapButton(game->getMainMenu()->getLeaderboardsButton());
    EXPECT_NE(TraceRecorder::events("games_service").back().find("show_all_leaderboards"),
              std::string::npos);
    game->onConnectionStatusChanged(3); // a later failure never clears the flag
    EXPECT_TRUE(KVUserDefault::getInstance()->getBoolForKey(Game::kGamesServiceKey, false));
}

TEST_F(GameSceneTest, ACollectedCoinIsStoredAtOnceAndCounted) {
    GameScene* game = startScene(false, true);
    // The balance rises by one coin per call; the second argument, 20, is not the amount.
    game->gameplay_coin_collect({10, 10}, 20);
    EXPECT_EQ(storedCoins(), 1);
    EXPECT_EQ(game->getCoinsCounter()->getCoinsLabel()->getString(), "1");
}

TEST_F(GameSceneTest, TheShopBadgeShowsWhenASkinIsAffordable) {
    // 149 is one coin short of a skin and 150 is enough. The refresh call updates the badge on the
    // menu that is already showing, without building a new scene.
    Game::addCoins(149);
    GameScene* game = startScene();
    EXPECT_FALSE(game->getMainMenu()->getShopBadge()->isVisible());
    Game::addCoins(1);
    game->refresh_menu_gameover_buttons();
    EXPECT_TRUE(game->getMainMenu()->getShopBadge()->isVisible());
}

} // namespace
