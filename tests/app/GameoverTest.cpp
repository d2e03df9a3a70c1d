// The game-over screen: what it shows of the round, its layout, the
// continue offer and its three ends, the full set of buttons and the one
// drawn social button, the once-only video button, its callbacks and its
// touch policy.
#include "app/Gameover.h"

#include "../toolkit/WidgetFixture.h"

#include "toolkit/KVButton.h"

#include "engine/core/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventListener.h"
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

class GameoverTest : public WidgetFixture {
protected:
    GameoverTest() {
        width_ = 540;
        height_ = 960;
    }
    void SetUp() override {
        WidgetFixture::SetUp();
        // Below every scene-graph listener: sees what the screen let through.
        below_ = engine::EventListenerTouchOneByOne::create();
        below_->onTouchBegan = [this](engine::Touch*) {
            ++reachedBelow;
            return true;
        };
        input().addEventListenerWithFixedPriority(below_, 1);
        engine::Random::getInstance().seed(7);
    }

    /// A screen on the running scene, entered with the given round.
    Gameover* enter(GAMEOVER_INFO info = {120, 340}) {
        Gameover* screen = Gameover::create();
        EXPECT_NE(screen, nullptr);
        scene_->addChild(screen, 45);
        screen->animate_enter(info);
        return screen;
    }

    static engine::Vec2 worldPosition(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapOn(const engine::Node* node) {
        const engine::Vec2 p = worldPosition(node);
        tap(p.x, p.y);
    }
    static size_t traced(const std::string& event, const std::string& fields) {
        size_t n = 0;
        for (const std::string& line : TraceRecorder::events(event)) {
            n += line.find(fields) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    static bool isCircleFill(const std::string& path) {
        return path.find("circle_fill") != std::string::npos;
    }
    /// Effects the audio engine still plays; with sound effects off the
    /// clicks are not played, so only the offer's loop counts.
    static size_t playingEffects() { return audio().getPlayingEffectCount(); }

    engine::EventListenerTouchOneByOne* below_ = nullptr;
    int reachedBelow = 0;
};

// --- the round's result ------------------------------------------------------

struct ResultCase {
    const char* name;
    GAMEOVER_INFO info;
    const char* score;
    const char* best;
    bool newBest;
};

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
    EXPECT_EQ(screen->getScoreLabel()->getColor(), c.newBest ? kGold : engine::Color3B::white());
    ASSERT_EQ(screen->getCrown() != nullptr, c.newBest);
    if (c.newBest) {
        const engine::Size container = screen->getContainer()->getContentSize();
        EXPECT_EQ(screen->getCrown()->getColor(), kGold);
        EXPECT_NEAR(screen->getCrown()->getBoundingBox().size.width, 0.12f * container.width, 0.01);
        EXPECT_EQ(screen->getCrown()->getPosition(),
                  engine::Vec2(0.5f * container.width, 0.78f * container.height));
    }
    EXPECT_EQ(screen->getBg()->getColor(), engine::Color3B::black());
    EXPECT_EQ(screen->getBg()->getOpacity(), 232);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, GameoverResultTest,
    ::testing::Values(ResultCase{"below_best", {57, 240}, "57", "BEST: 240", false},
                      ResultCase{"equal_to_best", {240, 240}, "240", "NEW BEST!", true},
                      ResultCase{"first_round_of_zero", {0, 0}, "0", "NEW BEST!", true}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// --- layout at the three reference screens ------------------------------------

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

class GameoverLayoutTest : public GameoverTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        width_ = GetParam().width;
        height_ = GetParam().height;
        GameoverTest::SetUp();
    }

    /// Expects node to be centred at (x, y) of the container (world
    /// coordinates compared, within a pixel) and width points wide.
    void expectAt(const engine::Node* node, float x, float y, float width) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 origin = screen_->getContainer()->convertToWorldSpace({0, 0});
        const engine::Vec2 p = worldPosition(node);
        EXPECT_NEAR(p.x, origin.x + x, 1.0f);
        EXPECT_NEAR(p.y, origin.y + y, 1.0f);
        if (width > 0) {
            EXPECT_NEAR(node->getBoundingBox().size.width, width, 1.0f);
        }
    }

    Gameover* screen_ = nullptr;
};

TEST_P(GameoverLayoutTest, OfferSitsInFractionsOfTheContainer) {
    screen_ = enter({120, 120});
    screen_->show_continue();
    const engine::Size c = screen_->getContainer()->getContentSize();
    const float wc = c.width;
    const float hc = c.height;
    expectAt(screen_->getScoreLabel(), 0.5f * wc, 0.71f * hc, 0);
    EXPECT_FLOAT_EQ(screen_->getScoreLabel()->getFontSize(), 0.115f * hc);
    expectAt(screen_->getBestScoreLabel(), 0.5f * wc, 0.625f * hc, 0);
    EXPECT_FLOAT_EQ(screen_->getBestScoreLabel()->getFontSize(), 0.048f * hc);
    expectAt(screen_->getCrown(), 0.5f * wc, 0.78f * hc, 0.12f * wc);
    expectAt(screen_->getContinueButton(), 0.5f * wc, 0.395f * hc, 0.34f * wc);
    expectAt(screen_->getChanceIcon(), 0.5f * wc, 0.395f * hc, 0);
    EXPECT_FLOAT_EQ(screen_->getChanceIcon()->getRotation(), -15.0f);
    expectAt(screen_->getCountdownRing(), 0.5f * wc, 0.395f * hc, 0);
    EXPECT_NEAR(screen_->getCountdownRing()->getBoundingBox().size.width, 1.1f * 0.34f * wc, 1.0f);
    EXPECT_TRUE(screen_->getCountdownRing()->isReverseDirection());
    expectAt(screen_->getNothanksButton(), 0.5f * wc, 0.22f * hc, 0.275f * wc);
    EXPECT_EQ(screen_->getNothanksLabel()->getString(), "NO, THANKS");
    EXPECT_EQ(screen_->getNothanksLabel()->getColor(), (engine::Color3B{167, 168, 169}));
    EXPECT_EQ(screen_->getNothanksButton()->getContentSprite()->getOpacity(), 0);
    // The whole of the text can be tapped, though it is wider than the button.
    KVButton* nothanks = screen_->getNothanksButton();
    const engine::Label* text = screen_->getNothanksLabel();
    const float textHalfWidth =
        0.5f * text->getContentSize().width * text->getScale() * nothanks->getScale();
    const engine::Vec2 p = worldPosition(nothanks);
    EXPECT_TRUE(nothanks->isTouchingButton({p.x - textHalfWidth, p.y}));
    EXPECT_TRUE(nothanks->isTouchingButton({p.x + textHalfWidth, p.y}));
}

TEST_P(GameoverLayoutTest, FullSetSitsInFractionsOfTheContainerAndTheScreenHeight) {
    screen_ = enter();
    screen_->show_all_gameover_buttons();
    const engine::Size c = screen_->getContainer()->getContentSize();
    const float wc = c.width;
    const float hc = c.height;
    const float h = static_cast<float>(height_);
    const float small = 0.125f * wc;
    expectAt(screen_->getRestartButton(), 0.5f * wc, 0.425f * hc, 0.5f * wc);
    expectAt(screen_->getMainMenuButton(), 0.5f * wc, 0.315f * hc, 0.5f * wc);
    expectAt(screen_->getLeaderboardsButton(), 0.5f * wc - 0.65f * small, 0.175f * h, small);
    expectAt(screen_->getShopButton(), 0.5f * wc + 0.65f * small, 0.175f * h, small);
    expectAt(screen_->getShareButton(), 0.5f * wc + 2 * small, 0.175f * h, small);
    for (KVButton* social :
         {screen_->getFacebookButton(), screen_->getTwitterButton(), screen_->getRateButton()}) {
        expectAt(social, 0.5f * wc - 2 * small, 0.175f * h, small);
    }
    KVButton* video = screen_->getVideButtonButton();
    video->stopAllActions(); // upright, for its box
    video->setRotation(0);
    expectAt(video, 0.8f * wc, 0.82f * h, 0.225f * wc);
    const engine::Size picture = video->getContentSprite()->getContentSize();
    EXPECT_EQ(screen_->getVideoAmountLabel()->getString(), "+25");
    EXPECT_EQ(screen_->getVideoAmountLabel()->getPosition(),
              engine::Vec2(0.625f * picture.width, 0.28f * picture.height));
    EXPECT_EQ(screen_->getVideoCoinIcon()->getPosition(),
              engine::Vec2(0.315f * picture.width, 0.28f * picture.height));
    EXPECT_NEAR(screen_->getVideoCoinIcon()->getBoundingBox().size.width, 0.2f * picture.width,
                0.01);
    EXPECT_EQ(screen_->getVideoCoinIcon()->getColor(), kGold);
}

TEST_P(GameoverLayoutTest, DrawnOfferShowsHalfTheRingHalfWayThrough) {
    screen_ = enter({120, 120});
    screen_->show_continue();
    seconds(0.5f + 2.5f);
    EXPECT_NEAR(screen_->getCountdownRing()->getPercentage(), 50.0f, 1.0f);
    // The ring empties anticlockwise from twelve o'clock: what is left is its
    // left half, cyan; the right half shows the gold disc's black backdrop.
    const engine::Vec2 centre = worldPosition(screen_->getContinueButton());
    const float radius = 0.5f * 0.34f * 1.1f * screen_->getContainer()->getContentSize().width;
    const float r = radius * (272.0f / 287.0f); // the ring's stroke in its picture
    const SDL_Color left = pixelAt(static_cast<int>(centre.x - r), static_cast<int>(centre.y));
    const SDL_Color right = pixelAt(static_cast<int>(centre.x + r), static_cast<int>(centre.y));
    EXPECT_LT(left.r, 120);
    EXPECT_GT(left.g, 180);
    EXPECT_GT(left.b, 170);
    EXPECT_LT(right.g, 60) << "the emptied half is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameoverLayoutTest,
                         ::testing::Values(ScreenCase{"phone_540x960", 540, 960},
                                           ScreenCase{"phone_1080x1920", 1080, 1920},
                                           ScreenCase{"tablet_1536x2048", 1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// --- the continue offer --------------------------------------------------------

TEST_F(GameoverTest, OfferTimesOutFiveAndAHalfSecondsAfterItAppearsAndSilencesTheLoop) {
    Gameover* screen = enter();
    screen->show_continue();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(isCircleFill(plays[0]));
    EXPECT_EQ(playingEffects(), 1u) << "the loop plays";
    EXPECT_EQ(TraceRecorder::events("sound").size(), 1u);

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
        auto* button = dynamic_cast<KVButton*>(child);
        EXPECT_TRUE(!button || button->getTraceName() != "continue") << "continue button left";
        EXPECT_TRUE(!button || button->getTraceName() != "no_thanks") << "no-thanks button left";
    }
}

TEST_F(GameoverTest, NoThanksScalesTheOfferOutAndShowsAllButtonsAThirdOfASecondLater) {
    SoundDirector::setSoundEffectsOn(false); // no clicks: only the loop plays
    Gameover* screen = enter();
    screen->show_continue();
    int continues = 0;
    screen->setContinueCallback([&] { ++continues; });
    seconds(1);
    KVButton* continueButton = screen->getContinueButton();
    KVButton* nothanks = screen->getNothanksButton();
    tapOn(nothanks);
    EXPECT_EQ(traced("button", "\"name\":\"no_thanks\""), 1u);
    EXPECT_EQ(traced("continue_offer", "\"outcome\":\"declined\""), 1u);
    EXPECT_EQ(screen->getState(), Gameover::State::Declined);
    EXPECT_FALSE(nothanks->getActive());
    EXPECT_FALSE(continueButton->getActive());
    const float ringAtTap = screen->getCountdownRing()->getPercentage();

    // Taps during the scale-out fire nothing.
    tapOn(continueButton);
    tapOn(nothanks);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(traced("button", "\"name\":\"continue\""), 0u);
    EXPECT_EQ(traced("button", "\"name\":\"no_thanks\""), 1u);

    seconds(0.1f);
    EXPECT_FLOAT_EQ(continueButton->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(nothanks->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(screen->getCountdownRing()->getPercentage(), ringAtTap) << "the ring stopped";
    seconds(0.2f);
    EXPECT_EQ(screen->getState(), Gameover::State::Declined);
    EXPECT_FALSE(screen->getRestartButton()->isVisible());
    seconds(0.1f);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_EQ(playingEffects(), 0u) << "circle_fill stopped";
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
    const float ring = screen->getCountdownRing()->getPercentage();
    tapOn(screen->getContinueButton());
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(traced("continue_offer", "\"outcome\":\"accepted\""), 1u);
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo);
    EXPECT_EQ(playingEffects(), 0u) << "circle_fill stopped";

    tapOn(screen->getContinueButton());
    seconds(6);
    EXPECT_EQ(continues, 1) << "a second tap fires nothing";
    EXPECT_FLOAT_EQ(screen->getCountdownRing()->getPercentage(), ring) << "the ring stopped";
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo) << "no timeout";
    const float rocking = screen->getChanceIcon()->getRotation();
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->getChanceIcon()->getRotation(), rocking) << "the icon stopped";

    // The video was cancelled: the scene asks for the buttons.
    screen->show_all_gameover_buttons();
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_EQ(screen->getChanceIcon(), nullptr);
}

TEST_F(GameoverTest, ChanceIconRocksBetweenMinusFifteenAndMinusTwentyFiveDegrees) {
    Gameover* screen = enter();
    screen->show_continue();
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
    screen->removeFromParent();
    EXPECT_EQ(playingEffects(), 0u);
    EXPECT_EQ(traced("scene", "\"name\":\"gameover\",\"shown\":false"), 1u);
}

TEST_F(GameoverTest, OfferIsShownOnce) {
    Gameover* screen = enter();
    screen->show_continue();
    KVButton* first = screen->getContinueButton();
    screen->show_continue();
    EXPECT_EQ(screen->getContinueButton(), first);
    EXPECT_EQ(plays.size(), 1u);
}

// --- the full set ------------------------------------------------------------

TEST_F(GameoverTest, FullSetFadesInRocksTheVideoButtonAndRefreshesTheBadge) {
    Gameover* screen = enter({240, 240});
    int refreshes = 0;
    screen->setBadgeRefreshCallback([&] {
        ++refreshes;
        EXPECT_TRUE(screen->getShopButton()->isVisible()) << "the badge's button is shown first";
    });
    screen->show_all_gameover_buttons();
    EXPECT_EQ(refreshes, 1);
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
    for (engine::Node* node : faded) {
        EXPECT_EQ(node->getOpacity(), 0);
    }
    seconds(0.125f);
    for (engine::Node* node : faded) {
        EXPECT_EQ(node->getOpacity(), 255);
    }
    float highest = 0;
    // One rock: to 15 degrees in 0.6 s, back in 0.8 s, still for 0.5 s; stop
    // in the stillness, 1.8 s after the start.
    for (int i = 0; i < 100; ++i) {
        frames(1);
        highest = std::max(highest, screen->getVideButtonButton()->getRotation());
    }
    EXPECT_NEAR(highest, 15.0f, 0.5f);
    EXPECT_NEAR(screen->getVideButtonButton()->getRotation(), 0.0f, 0.5f);

    // The badge: hidden until the scene shows it, blinking all along.
    engine::Sprite* badge = screen->getShopBadge();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getParent(), screen->getShopButton()->getContentSprite());
    uint8_t dimmest = 255;
    uint8_t brightest = 0;
    for (int i = 0; i < 57; ++i) { // one blink: 0.35 + 0.25 + 0.35 s
        frames(1);
        dimmest = std::min(dimmest, badge->getOpacity());
        brightest = std::max(brightest, badge->getOpacity());
    }
    EXPECT_EQ(dimmest, 0);
    EXPECT_EQ(brightest, 200);

    // A second call changes nothing that is shown.
    screen->show_all_gameover_buttons();
    EXPECT_EQ(screen->getRestartButton()->getContentSprite()->getOpacity(), 255);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameoverTest, SocialButtonIsExactlyOneOfThreeDrawnAThirdEachFromTheSeed) {
    int shown[3] = {0, 0, 0};
    constexpr int kSeeds = 90;
    for (int seed = 0; seed < kSeeds; ++seed) {
        engine::Random::getInstance().seed(static_cast<uint64_t>(seed));
        Gameover* screen = enter();
        screen->show_all_gameover_buttons();
        int count = 0;
        for (engine::Node* child : screen->getContainer()->getChildren()) {
            auto* button = dynamic_cast<KVButton*>(child);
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
        screen->removeFromParent();
    }
    for (int n : shown) {
        EXPECT_GT(n, kSeeds / 6) << "each is drawn about a third of the time";
    }

    // The same seed draws the same button.
    auto drawn = [this] {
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
    seconds(0.3f);
    KVButton* video = screen->getVideButtonButton();
    tapOn(video);
    EXPECT_EQ(videos, 1);
    EXPECT_FALSE(video->getActive());
    tapOn(video);
    EXPECT_EQ(videos, 1) << "a tap while it shrinks fires nothing";
    seconds(0.1f);
    EXPECT_FLOAT_EQ(video->getScale(), 0.0f);
    const float rotation = video->getRotation();
    seconds(1);
    EXPECT_FLOAT_EQ(video->getRotation(), rotation) << "the rocking stopped";
    EXPECT_EQ(traced("button", "\"name\":\"video\""), 1u);
}

// --- callbacks and touches ------------------------------------------------------

struct BindingCase {
    const char* name; // the button's trace name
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
    KVButton* button = (screen->*c.button)();
    button->setVisible(true); // the social buttons not drawn for this screen
    button->stopAllActions(); // the video button holds still
    button->setRotation(0);

    tapOn(button); // unbound: skipped, but the button itself answered
    EXPECT_EQ(traced("button", std::string("\"name\":\"") + c.name + "\""), 1u);

    int fired = 0;
    (screen->*c.bind)([&] { ++fired; });
    tapOn(button);
    EXPECT_EQ(fired, c.button == &Gameover::getVideButtonButton ? 0 : 1)
        << "the video button works once";
    EXPECT_EQ(reachedBelow, 0);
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
    tapOn(screen->getContinueButton());
    EXPECT_EQ(screen->getState(), Gameover::State::WaitingForVideo);
    tapOn(screen->getNothanksButton());
    seconds(0.4f);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
}

TEST_F(GameoverTest, KeepsEveryTouchFromWhatLiesBeneath) {
    // A button of the screen beneath, where the restart button is not.
    int beneath = 0;
    KVButton* under = KVButton::createWithSize({100, 100});
    under->setPosition(270, 480);
    under->setVoidTouchDownCallback([&] { ++beneath; });
    scene_->addChild(under, 20);

    Gameover* screen = enter();
    EXPECT_TRUE(screen->getTouchBlock());
    screen->show_all_gameover_buttons();
    tap(270, 480);
    tap(5, 5);
    tap(535, 955);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(reachedBelow, 0);
    EXPECT_EQ(traced("scene", "\"name\":\"gameover\",\"shown\":true"), 1u);
}

TEST_F(GameoverTest, DrawnFullSetShowsItsPicturesWhereTheLayoutPutsThem) {
    Gameover* screen = enter({57, 240});
    screen->show_all_gameover_buttons();
    seconds(0.2f);
    // The restart pill's gold, above its text.
    const engine::Vec2 restart = worldPosition(screen->getRestartButton());
    const float wc = screen->getContainer()->getContentSize().width;
    const SDL_Color pill =
        pixelAt(static_cast<int>(restart.x + 0.1f * wc), static_cast<int>(restart.y + 0.05f * wc));
    EXPECT_NEAR(pill.r, 252, 3);
    EXPECT_NEAR(pill.g, 178, 3);
    EXPECT_NEAR(pill.b, 0, 3);
    // Between the two wide buttons: the dimmed background.
    const SDL_Color gap = pixelAt(
        static_cast<int>(restart.x),
        static_cast<int>((restart.y + worldPosition(screen->getMainMenuButton()).y) * 0.5f));
    EXPECT_LT(gap.r + gap.g + gap.b, 30);
}

} // namespace

TEST_F(GameoverTest, MissingPicturesLeaveEmptyButtonsOfTheirSizeInPlace) {
    engine::FileUtils::getInstance().setResourceRoot(dir_); // no pictures, no font
    Gameover* screen = enter({120, 120});
    screen->show_continue();
    tapOn(screen->getNothanksButton());
    seconds(0.5f);
    ASSERT_EQ(screen->getState(), Gameover::State::Buttons);
    const float wc = screen->getContainer()->getContentSize().width;
    EXPECT_NEAR(screen->getRestartButton()->getBoundingBox().size.width, 0.5f * wc, 0.01);
    EXPECT_NEAR(screen->getShareButton()->getBoundingBox().size.width, 0.125f * wc, 0.01);
    int restarts = 0;
    screen->setRestartCallback([&] { ++restarts; });
    tapOn(screen->getRestartButton());
    EXPECT_EQ(restarts, 1);
}
