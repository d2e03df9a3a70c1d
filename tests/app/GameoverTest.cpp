// The game-over screen: what it shows of the round, its layout, the
// continue offer and its three ends, the full set of buttons and the one
// drawn social button, the once-only video button, its callbacks and its
// touch policy.
#include "app/Gameover.h"

#include "OverlayFixture.h"

#include "toolkit/KVButton.h"

#include "engine/core/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

constexpr engine::Color3B kGold{252, 178, 0};

// Runs the screen at 540 by 960. The tests move the engine clock with seconds() and frames(), tap
// buttons, and read the outcome from the screen's getters, the number of effects still playing and
// the recorded trace lines. Timing checks usually come in pairs, one just before a change is due
// and one just after it.
class GameoverTest : public OverlayFixture {
protected:
    // The size is set in the constructor so that it is already in place when OverlayFixture::SetUp
    // runs.
    GameoverTest() {
        width_ = 540;
        height_ = 960;
    }
    void SetUp() override {
        OverlayFixture::SetUp();
        // The social button is drawn from this shared generator, so a fixed seed makes each test
        // see the same draw whatever ran before it.
        engine::Random::getInstance().seed(7);
    }

    /// A screen on the running scene, entered with the given round.
    Gameover* enter(GAMEOVER_INFO info = {120, 340}) {
        Gameover* screen = Gameover::create();
        // Not an ASSERT, because the fatal macros return without a value and this helper has to
        // return a pointer.
        EXPECT_NE(screen, nullptr);
        // The screen joins the scene before its entry animation starts. Layer 45 puts it above the
        // HUD-like button that a later test adds at 20.
        scene_->addChild(screen, 45);
        screen->animate_enter(info);
        return screen;
    }

    // Counts the lines of one event that contain the given text. An empty text is found in any
    // string, so traced(event, "") counts all lines of that event whatever their fields.
    static size_t traced(const std::string& event, const std::string& fields) {
        size_t n = 0;
        for (const std::string& line : TraceRecorder::events(event)) {
            n += line.find(fields) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Matches on part of the path, so the folder and the extension of the sound file do not matter
    // here.
    static bool isCircleFill(const std::string& path) {
        return path.find("circle_fill") != std::string::npos;
    }
    /// Effects the audio engine still plays; with sound effects off the
    /// clicks are not played, so only the offer's loop counts.
    static size_t playingEffects() { return audio().getPlayingEffectCount(); }
};

// --- the round's result ------------------------------------------------------

struct ResultCase {
    // One round and what the screen should show for it: the texts of both labels, and whether the
    // crown and the gold score appear. The name also becomes the suffix of the generated test.
    const char* name;
    GAMEOVER_INFO info;
    const char* score;
    const char* best;
    bool newBest;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ResultCase& c) {
    return out << c.name;
}

class GameoverResultTest : public GameoverTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(GameoverResultTest, ShowsScoreAndBestOrNewBestUnderTheCrown) {
    const ResultCase& c = GetParam();
    Gameover* screen = enter(c.info);
    EXPECT_EQ(screen->getScoreLabel()->getString(), c.score);
    EXPECT_EQ(screen->getBestScoreLabel()->getString(), c.best);
    EXPECT_EQ(screen->getBestScoreLabel()->getColor(), kGold);
    // The best-score label is gold in either case, while the score itself turns gold only for a
    // new best.
    EXPECT_EQ(screen->getScoreLabel()->getColor(), c.newBest ? kGold : engine::Color3B::white());
    // Fatal on a mismatch, because the block below dereferences the crown.
    ASSERT_EQ(screen->getCrown() != nullptr, c.newBest);
    if (c.newBest) {
        const engine::Size container = screen->getContainer()->getContentSize();
        EXPECT_EQ(screen->getCrown()->getColor(), kGold);
        // The crown is sized and placed in fractions of the container, so the expected values
        // follow the container's size instead of fixed pixels.
        EXPECT_NEAR(screen->getCrown()->getBoundingBox().size.width, 0.12f * container.width, 0.01);
        EXPECT_EQ(screen->getCrown()->getPosition(),
                  engine::Vec2(0.5f * container.width, 0.78f * container.height));
    }
    EXPECT_EQ(screen->getBg()->getColor(), engine::Color3B::black());
    EXPECT_EQ(screen->getBg()->getOpacity(), 232);
}

// The first number of the pair is the round's score and the second the best. 57 against 240 keeps
// the old best, while a tie counts as a new one, so 240 against 240 gets the crown. So does a
// first round that ends 0 against 0.
INSTANTIATE_TEST_SUITE_P(
    Rounds, GameoverResultTest,
    ::testing::Values(ResultCase{"below_best", {57, 240}, "57", "BEST: 240", false},
                      ResultCase{"equal_to_best", {240, 240}, "240", "NEW BEST!", true},
                      ResultCase{"first_round_of_zero", {0, 0}, "0", "NEW BEST!", true}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// --- the continue offer --------------------------------------------------------

TEST_F(GameoverTest, OfferTimesOutFiveAndAHalfSecondsAfterItAppearsAndSilencesTheLoop) {
    Gameover* screen = enter();
    screen->show_continue();
    // One effect was started and one is still playing, so the offer's sound is a loop that
    // somebody has to stop. The checks further down look for that stop.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(isCircleFill(plays[0]));
    EXPECT_EQ(playingEffects(), 1u) << "the loop plays";
    EXPECT_EQ(TraceRecorder::events("sound").size(), 1u);

    // 5.45 s into the offer nothing may have changed yet. The next 0.1 s goes to 5.55 s, just past
    // the limit, which pins the timeout to within a twentieth of a second on either side.
    seconds(5.5f - 0.05f);
    EXPECT_EQ(screen->getState(), Gameover::State::Offering);
    EXPECT_NE(screen->getContinueButton(), nullptr);
    EXPECT_FALSE(screen->getRestartButton()->isVisible());
    EXPECT_EQ(playingEffects(), 1u);

    seconds(0.1f);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_EQ(playingEffects(), 0u) << "circle_fill stopped";
    EXPECT_EQ(traced("continue_offer", "\"outcome\":\"timeout\""), 1u);
    // The offer's buttons are gone from the container.
    for (engine::Node* child : screen->getContainer()->getChildren()) {
        // The cast gives null for children that are not buttons, such as labels and sprites. The
        // conditions below let those pass and look at the trace name of real buttons only.
        auto* button = dynamic_cast<KVButton*>(child);
        EXPECT_TRUE(!button || button->getTraceName() != "continue") << "continue button left";
        EXPECT_TRUE(!button || button->getTraceName() != "no_thanks") << "no-thanks button left";
    }
}

TEST_F(GameoverTest, NoThanksScalesTheOfferOutAndShowsAllButtonsAThirdOfASecondLater) {
    SoundDirector::setSoundEffectsOn(false); // no clicks: only the loop plays
    Gameover* screen = enter();
    screen->show_continue();
    // Counts calls of the continue callback. It has to stay at 0 through the whole test, even when
    // the continue button is tapped during the scale-out.
    int continues = 0;
    screen->setContinueCallback([&] { ++continues; });
    seconds(1);
    // Both buttons are fetched while the offer is still up, since the test goes on tapping and
    // measuring them after the decline.
    KVButton* continueButton = screen->getContinueButton();
    KVButton* nothanks = screen->getNothanksButton();
    tapButton(nothanks);
    EXPECT_EQ(traced("button", "\"name\":\"no_thanks\""), 1u);
    EXPECT_EQ(traced("continue_offer", "\"outcome\":\"declined\""), 1u);
    EXPECT_EQ(screen->getState(), Gameover::State::Declined);
    // Both buttons go inactive on the first tap. This is what makes the two taps below harmless
    // although the buttons are still on the screen.
    EXPECT_FALSE(nothanks->getActive());
    EXPECT_FALSE(continueButton->getActive());
    // Kept to show later that the countdown froze at the moment of the tap and did not run on
    // behind the shrinking buttons.
    const float ringAtTap = screen->getCountdownRing()->getPercentage();

    // Taps during the scale-out fire nothing.
    tapButton(continueButton);
    tapButton(nothanks);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(traced("button", "\"name\":\"continue\""), 0u);
    EXPECT_EQ(traced("button", "\"name\":\"no_thanks\""), 1u);

    seconds(0.1f);
    EXPECT_FLOAT_EQ(continueButton->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(nothanks->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(screen->getCountdownRing()->getPercentage(), ringAtTap) << "the ring stopped";
    // With the 0.1 s before, this makes 0.3 s since the taps, still short of a third of a second,
    // so the screen has to be in Declined. The next 0.1 s takes it past that point and the full
    // set appears.
    seconds(0.2f);
    EXPECT_EQ(screen->getState(), Gameover::State::Declined);
    EXPECT_FALSE(screen->getRestartButton()->isVisible());
    seconds(0.1f);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_EQ(playingEffects(), 0u) << "circle_fill stopped";
    // Longer than the whole 5.5 s offer, so a timeout that survived the decline would have added a
    // second outcome by now. The empty filter counts outcomes of any kind.
    seconds(6);
    EXPECT_EQ(traced("continue_offer", ""), 1u) << "no timeout after a decline";
}

TEST_F(GameoverTest, ContinueAsksForTheVideoOnceAndLeavesTheScreenWaiting) {
    SoundDirector::setSoundEffectsOn(false);
    Gameover* screen = enter();
    screen->show_continue();
    int continues = 0;
    screen->setContinueCallback([&] { ++continues; });
    seconds(2);
    // Read just before the tap and compared after another 6 s, when a countdown still running
    // would long have moved on.
    const float ring = screen->getCountdownRing()->getPercentage();
    tapButton(screen->getContinueButton());
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(traced("continue_offer", "\"outcome\":\"accepted\""), 1u);
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo);
    EXPECT_EQ(playingEffects(), 0u) << "circle_fill stopped";

    // The button is still there while the screen waits, so a second tap has to be ignored and must
    // not ask for a second video.
    tapButton(screen->getContinueButton());
    seconds(6);
    EXPECT_EQ(continues, 1) << "a second tap fires nothing";
    EXPECT_FLOAT_EQ(screen->getCountdownRing()->getPercentage(), ring) << "the ring stopped";
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo) << "no timeout";
    // Two readings 0.3 s apart are enough, as one rock takes 0.8 s: an icon still moving would be
    // in another phase of its swing.
    const float rocking = screen->getChanceIcon()->getRotation();
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->getChanceIcon()->getRotation(), rocking) << "the icon stopped";

    // The video was cancelled: the scene asks for the buttons.
    screen->show_all_gameover_buttons();
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    // The getter gives null once the full set is up, so code that uses the chance icon has to
    // expect null outside the offer.
    EXPECT_EQ(screen->getChanceIcon(), nullptr);
}

TEST_F(GameoverTest, ChanceIconRocksBetweenMinusFifteenAndMinusTwentyFiveDegrees) {
    Gameover* screen = enter();
    screen->show_continue();
    // Both start values lie outside the expected range of -25 to -15, so the first frame replaces
    // them and neither can pass for a measured angle.
    float lowest = 0;
    float highest = -90;
    for (int i = 0; i < 96; ++i) { // 1.6 s: two rocks
        frames(1);
        lowest = std::min(lowest, screen->getChanceIcon()->getRotation());
        highest = std::max(highest, screen->getChanceIcon()->getRotation());
    }
    EXPECT_NEAR(lowest, -25.0f, 0.01);
    EXPECT_NEAR(highest, -15.0f, 0.01);
}

TEST_F(GameoverTest, LeavingTheSceneDuringTheOfferStopsTheLoop) {
    Gameover* screen = enter();
    screen->show_continue();
    EXPECT_EQ(playingEffects(), 1u);
    // The screen is taken away in the middle of the offer, with no button tapped and no timeout
    // reached. The loop must stop on this path too, or it would play on with nothing left to end
    // it.
    screen->removeFromParent();
    EXPECT_EQ(playingEffects(), 0u);
    EXPECT_EQ(traced("scene", "\"name\":\"gameover\",\"shown\":false"), 1u);
}

TEST_F(GameoverTest, OfferIsShownOnce) {
    Gameover* screen = enter();
    screen->show_continue();
    KVButton* first = screen->getContinueButton();
    // The second call has to leave the first offer alone: the same button object stays, and no
    // second loop starts over the first.
    screen->show_continue();
    EXPECT_EQ(screen->getContinueButton(), first);
    EXPECT_EQ(plays.size(), 1u);
}

// --- the full set ------------------------------------------------------------

TEST_F(GameoverTest, FullSetFadesInRocksTheVideoButtonAndRefreshesTheBadge) {
    // The score equals the best so that the crown exists. With a lower score getCrown() returns
    // null, and the loops over the faded nodes below would dereference it.
    Gameover* screen = enter({240, 240});
    int refreshes = 0;
    // Runs inside show_all_gameover_buttons(), so the expectation in it checks an order: the shop
    // button must be visible before the scene is asked to refresh the badge that sits on it.
    screen->setBadgeRefreshCallback([&] {
        ++refreshes;
        EXPECT_TRUE(screen->getShopButton()->isVisible()) << "the badge's button is shown first";
    });
    screen->show_all_gameover_buttons();
    EXPECT_EQ(refreshes, 1);
    // For the buttons it is the content sprite that fades, not the button node, so opacity has to
    // be read there. The labels, the crown and the coin icon fade themselves.
    const std::vector<engine::Node*> faded = {screen->getRestartButton()->getContentSprite(),
                                              screen->getMainMenuButton()->getContentSprite(),
                                              screen->getShopButton()->getContentSprite(),
                                              screen->getShareButton()->getContentSprite(),
                                              screen->getLeaderboardsButton()->getContentSprite(),
                                              screen->getVideButtonButton()->getContentSprite(),
                                              screen->getScoreLabel(),
                                              screen->getBestScoreLabel(),
                                              screen->getCrown(),
                                              screen->getVideoCoinIcon(),
                                              screen->getVideoAmountLabel()};
    // Read before any frame has run, so the opacity of 0 is set by the call itself and no fully
    // opaque frame can flash up first.
    for (engine::Node* node : faded) {
        EXPECT_EQ(node->getOpacity(), 0);
    }
    seconds(0.125f);
    for (engine::Node* node : faded) {
        EXPECT_EQ(node->getOpacity(), 255);
    }
    // 0.125 s plus 100 frames at 60 a second is about 1.79 s. The swing ends at 0.6 + 0.8 = 1.4 s
    // and the next one starts at 1.9 s, so the last angle is read at rest.
    float highest = 0;
    // One rock: to 15 degrees in 0.6 s, back in 0.8 s, still for 0.5 s; stop
    // in the stillness, 1.8 s after the start.
    for (int i = 0; i < 100; ++i) {
        frames(1);
        highest = std::max(highest, screen->getVideButtonButton()->getRotation());
    }
    // The angle is sampled once a frame and can miss the exact peak, hence the tolerance of half a
    // degree.
    EXPECT_NEAR(highest, 15.0f, 0.5f);
    EXPECT_NEAR(screen->getVideButtonButton()->getRotation(), 0.0f, 0.5f);

    // The badge: hidden until the scene shows it, blinking all along.
    engine::Sprite* badge = screen->getShopBadge();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getParent(), screen->getShopButton()->getContentSprite());
    // The start values are swapped on purpose, so the first sample replaces them. 57 frames are
    // 0.95 s, one whole blink, so both extremes turn up whatever phase the blink is in.
    uint8_t dimmest = 255;
    uint8_t brightest = 0;
    for (int i = 0; i < 57; ++i) { // one blink: 0.35 + 0.25 + 0.35 s
        frames(1);
        dimmest = std::min(dimmest, badge->getOpacity());
        brightest = std::max(brightest, badge->getOpacity());
    }
    EXPECT_EQ(dimmest, 0);
    // The blink peaks at 200, not at full opacity.
    EXPECT_EQ(brightest, 200);

    // A second call changes nothing that is shown.
    screen->show_all_gameover_buttons();
    // Starting the fade again would have put this back to 0, and asking the scene again would have
    // raised the count to 2.
    EXPECT_EQ(screen->getRestartButton()->getContentSprite()->getOpacity(), 255);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameoverTest, SocialButtonIsExactlyOneOfThreeDrawnAThirdEachFromTheSeed) {
    // Counts per button in the order facebook, twitter, rate, the same order as the index worked
    // out in the loop below.
    int shown[3] = {0, 0, 0};
    constexpr int kSeeds = 90;
    for (int seed = 0; seed < kSeeds; ++seed) {
        engine::Random::getInstance().seed(static_cast<uint64_t>(seed));
        Gameover* screen = enter();
        screen->show_all_gameover_buttons();
        int count = 0;
        for (engine::Node* child : screen->getContainer()->getChildren()) {
            auto* button = dynamic_cast<KVButton*>(child);
            // All three social buttons can be fetched on any screen, and the draw shows itself in
            // which one is visible. Hidden buttons must therefore be skipped or the count would be
            // wrong.
            if (!button || !button->isVisible()) {
                continue;
            }
            const std::string& name = button->getTraceName();
            const int which = name == "facebook"  ? 0
                              : name == "twitter" ? 1
                              : name == "rate"    ? 2
                                                  : -1;
            if (which >= 0) {
                ++shown[which];
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "seed " << seed;
        // Takes the screen off again, so that 90 of them do not pile up on the scene.
        screen->removeFromParent();
    }
    for (int n : shown) {
        // 90 seeds give about 30 draws each. The bound is 90 / 6 = 15, half of that, which leaves
        // room for chance but still catches a button that is hardly drawn.
        EXPECT_GT(n, kSeeds / 6) << "each is drawn about a third of the time";
    }

    // The same seed draws the same button.
    auto drawn = [this] {
        // Seeded before the screen is created, so nothing the screen draws can come from the
        // earlier state of the generator.
        engine::Random::getInstance().seed(42);
        Gameover* screen = enter();
        screen->show_all_gameover_buttons();
        std::string name = screen->getFacebookButton()->isVisible()  ? "facebook"
                           : screen->getTwitterButton()->isVisible() ? "twitter"
                                                                     : "rate";
        screen->removeFromParent();
        return name;
    };
    EXPECT_EQ(drawn(), drawn());
}

TEST_F(GameoverTest, VideoButtonFiresOnceAndShrinksAway) {
    Gameover* screen = enter();
    screen->show_all_gameover_buttons();
    int videos = 0;
    screen->setVideoCallback([&] { ++videos; });
    // Lets the fade-in finish first, which an earlier test puts at 0.125 s.
    seconds(0.3f);
    KVButton* video = screen->getVideButtonButton();
    tapButton(video);
    EXPECT_EQ(videos, 1);
    EXPECT_FALSE(video->getActive());
    tapButton(video);
    EXPECT_EQ(videos, 1) << "a tap while it shrinks fires nothing";
    seconds(0.1f);
    EXPECT_FLOAT_EQ(video->getScale(), 0.0f);
    // Read once the button has shrunk to nothing. The second that follows is twice the 0.5 s rest
    // between two rocks, so an action still running could not stay unnoticed.
    const float rotation = video->getRotation();
    seconds(1);
    EXPECT_FLOAT_EQ(video->getRotation(), rotation) << "the rocking stopped";
    EXPECT_EQ(traced("button", "\"name\":\"video\""), 1u);
}

// --- callbacks and touches ------------------------------------------------------

struct BindingCase {
    const char* name; // the button's trace name
    // Pointers to members let a single test body serve all the buttons: one names the getter, the
    // other the setter of the callback that belongs to it.
    KVButton* (Gameover::*button)();
    void (Gameover::*bind)(std::function<void()>);
};

std::ostream& operator<<(std::ostream& out, const BindingCase& c) {
    return out << c.name;
}

class GameoverBindingTest : public GameoverTest,
                            public ::testing::WithParamInterface<BindingCase> {};

TEST_P(GameoverBindingTest, ButtonFiresItsOwnCallbackAndSkipsItWhenUnbound) {
    const BindingCase& c = GetParam();
    Gameover* screen = enter();
    screen->show_all_gameover_buttons();
    // The parentheses around the member access are needed, because the call would otherwise bind
    // tighter than the ->* operator.
    KVButton* button = (screen->*c.button)();
    button->setVisible(true); // the social buttons not drawn for this screen
    button->stopAllActions(); // the video button holds still
    button->setRotation(0);

    tapButton(button); // unbound: skipped, but the button itself answered
    // The tap is traced even though no callback is bound, so an empty callback is skipped without
    // the button going dead.
    EXPECT_EQ(traced("button", std::string("\"name\":\"") + c.name + "\""), 1u);

    int fired = 0;
    (screen->*c.bind)([&] { ++fired; });
    tapButton(button);
    // The unbound tap above already used up the video button, so the callback bound afterwards
    // gets 0 calls. The other buttons answer again and give 1.
    EXPECT_EQ(fired, c.button == &Gameover::getVideButtonButton ? 0 : 1)
        << "the video button works once";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GameoverBindingTest,
    ::testing::Values(
        BindingCase{"restart", &Gameover::getRestartButton, &Gameover::setRestartCallback},
        BindingCase{"main_menu", &Gameover::getMainMenuButton, &Gameover::setMainMenuCallback},
        BindingCase{"facebook", &Gameover::getFacebookButton, &Gameover::setFacebookCallback},
        BindingCase{"twitter", &Gameover::getTwitterButton, &Gameover::setTwitterCallback},
        BindingCase{"rate", &Gameover::getRateButton, &Gameover::setRateCallback},
        BindingCase{"share", &Gameover::getShareButton, &Gameover::setShareCallback},
        BindingCase{"leaderboards", &Gameover::getLeaderboardsButton,
                    &Gameover::setLeaderboardsCallback},
        BindingCase{"shop", &Gameover::getShopButton, &Gameover::setShopCallback},
        BindingCase{"video", &Gameover::getVideButtonButton, &Gameover::setVideoCallback}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST_F(GameoverTest, UnboundOfferCallbacksAreSkipped) {
    Gameover* screen = enter();
    screen->show_continue();
    // With no callback bound the screen still moves on to waiting for the video, although nobody
    // will start one.
    tapButton(screen->getContinueButton());
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo);
    // The no-thanks button still works in that state and leads on to the full set. The 0.4 s below
    // cover the delay of a third of a second.
    tapButton(screen->getNothanksButton());
    seconds(0.4f);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
}

TEST_F(GameoverTest, ButtonsBeneathNeverAnswerDuringTheOfferOrAfterIt) {
    // A button of the HUD beneath, where none of the screen's is.
    int beneath = 0;
    // Placed at the centre of the 540 by 960 screen and on a lower layer than the game-over
    // screen, so the touch can reach it only if the screen lets it through.
    KVButton* under = KVButton::createWithSize({100, 100});
    under->setPosition(270, 480);
    under->setVoidTouchDownCallback([&] { ++beneath; });
    scene_->addChild(under, 20);

    Gameover* screen = enter();
    screen->show_continue();
    tap(270, 480);
    screen->show_all_gameover_buttons();
    tap(270, 480);
    EXPECT_EQ(beneath, 0);
    screen->removeFromParent();
    // The same tap at the same place now counts. This shows that the button was able to answer all
    // along and that the two taps before were held back by the screen.
    tap(270, 480);
    EXPECT_EQ(beneath, 1);
}

TEST_F(GameoverTest, DrawnFullSetShowsItsPicturesWhereTheLayoutPutsThem) {
    Gameover* screen = enter({57, 240});
    screen->show_all_gameover_buttons();
    seconds(0.2f);
    // The restart pill's gold, above its text.
    const engine::Vec2 restart = onScreen(screen->getRestartButton());
    const float wc = screen->getContainer()->getContentSize().width;
    // The sample is offset by fractions of the container width. The pill is half the container
    // wide, so 0.1 to the side of its centre stays well within its edge at 0.25.
    const SDL_Color pill =
        pixelAt(static_cast<int>(restart.x + 0.1f * wc), static_cast<int>(restart.y + 0.05f * wc));
    EXPECT_NEAR(pill.r, 252, 3);
    EXPECT_NEAR(pill.g, 178, 3);
    EXPECT_NEAR(pill.b, 0, 3);
    // Between the two wide buttons: the dimmed background.
    const SDL_Color gap =
        pixelAt(static_cast<int>(restart.x),
                static_cast<int>((restart.y + onScreen(screen->getMainMenuButton()).y) * 0.5f));
    // The background is black at opacity 232 of 255, which lets about a tenth of what lies beneath
    // shine through. The sum of the three channels therefore gets a small limit instead of having
    // to be 0.
    EXPECT_LT(gap.r + gap.g + gap.b, 30);
}

} // namespace

TEST_F(GameoverTest, MissingPicturesLeaveEmptyButtonsOfTheirSizeInPlace) {
    engine::FileUtils::getInstance().setResourceRoot(dir_); // no pictures, no font
    // Score and best are equal, so the crown is also asked for while no picture can be found.
    Gameover* screen = enter({120, 120});
    screen->show_continue();
    tapButton(screen->getNothanksButton());
    seconds(0.5f);
    ASSERT_EQ(screen->getState(), Gameover::State::Buttons);
    const float wc = screen->getContainer()->getContentSize().width;
    // The sizes come from the layout and not from the pictures, so an empty button keeps its
    // width: half the container for restart and an eighth for share.
    EXPECT_NEAR(screen->getRestartButton()->getBoundingBox().size.width, 0.5f * wc, 0.01);
    EXPECT_NEAR(screen->getShareButton()->getBoundingBox().size.width, 0.125f * wc, 0.01);
    int restarts = 0;
    screen->setRestartCallback([&] { ++restarts; });
    // The tap has to work without a picture, so the touch area must not depend on the sprite
    // having loaded.
    tapButton(screen->getRestartButton());
    EXPECT_EQ(restarts, 1);
}
