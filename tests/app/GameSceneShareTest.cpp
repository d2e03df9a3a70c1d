// The game scene's ways out: the score share from the menu and from the
// game-over screen (no tap and no back key does anything from the press
// until the host reports the share's end; a picture that cannot be saved
// gives the input back at once), the rate buttons and the social pages.
#include "../platform/support/RecordingHostBridge.h"
#include "GameSceneFixture.h"

#include "app/PauseLayer.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"
#include "toolkit/KVButton.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The game scene on the desktop platform, but with a host that records its
// calls and reports nothing by itself.
class GameSceneShareTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Installed after the base SetUp, which puts the desktop platform in place, so that the
        // recorder is the bridge in use during the test.
        host_ = std::make_shared<plinkzar_test::RecordingHostBridge>();
        platform::NativeHelper::setHostBridge(host_);
        // Stored before the scene starts. It is the score the share text must name, also after the
        // round of 3 that reachGameover plays.
        KVUserDefault::getInstance()->setIntegerForKey("score_0", 321);
        game_ = startScene();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use game_
        // and its menu without checking them again.
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(game_->getMainMenu(), nullptr);
    }
    void TearDown() override {
        // Both callbacks live in process-wide objects. The URL handlers of the tests refer to
        // local vectors that no longer exist here, so the callbacks go before the base tears down
        // the scene.
        platform::PlatformManager::setShareDidFinishCallBack({});
        engine::Application::getInstance().setOpenURLHandler(nullptr);
        GameSceneFixture::TearDown();
    }

    /// The game-over screen after a round, with all its buttons.
    void reachGameover() {
        play();
        endRound(3);
        // Gives the screen time to bring in its buttons before a test taps one.
        seconds(1.0f);
        // An ASSERT in a helper only leaves the helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(game_->getGameover(), nullptr);
    }
    // Looks the button up in the screen that is there now, so the screen must exist: for false,
    // reachGameover has to come first.
    KVButton* shareButton(bool fromMenu) {
        return fromMenu ? game_->getMainMenu()->getShareButton()
                        : game_->getGameover()->getShareButton();
    }
    static bool inputOn() { return input().isEnabled(); }
    /// Runs frames until the host was asked to share (the picture is
    /// written on a worker thread), at most about two seconds.
    bool waitForHostCall() {
        for (int i = 0; i < 1000; ++i) {
            if (!host_->calls.empty()) {
                return true;
            }
            // The worker needs real time, which frames alone do not give it: 1000 turns of 2 ms
            // make the two seconds. The frame after each wait lets the main thread go on with the
            // finished picture.
            SDL_Delay(2);
            frames(1);
        }
        return false;
    }
    /// What the player tries while the share runs: the play button (or the
    /// restart button on the game-over screen) and the back key.
    void tryToPlay(bool fromMenu) {
        KVButton* play = nullptr;
        if (fromMenu && game_->getMainMenu() != nullptr) {
            play = game_->getMainMenu()->getPlayButton();
        } else if (!fromMenu && game_->getGameover() != nullptr) {
            play = game_->getGameover()->getRestartButton();
        }
        ASSERT_NE(play, nullptr) << "the screen went away";
        // A real tap at the button's place, not a call of its handler, so that it meets the
        // switched-off input as a player's finger would.
        tapButton(play);
        back();
        frames(1);
    }
    /// Nothing the player tried happened.
    void expectNothingHappened() {
        EXPECT_FALSE(game_->isLeaving()) << "no restart";
        EXPECT_FALSE(engine::Director::getInstance().isEnding()) << "no back key";
        EXPECT_THAT(TraceRecorder::events("game_start"), IsEmpty());
        // Exactly one button event, the share press itself: the later taps must not even reach a
        // button, let alone its handler.
        EXPECT_THAT(TraceRecorder::events("button"), ElementsAre(HasSubstr("share")));
    }

    std::shared_ptr<plinkzar_test::RecordingHostBridge> host_;
    GameScene* game_ = nullptr;
};

// The parameter tells where the share starts: true for the menu, false for the game-over screen.
// Both go through the same test body.
class GameSceneShareButtonTest : public GameSceneShareTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(GameSceneShareButtonTest, TakesNoInputFromThePressUntilTheHostReportsTheEnd) {
    const bool fromMenu = GetParam();
    if (!fromMenu) {
        reachGameover();
    }
    // Reaching the game-over screen has already traced a game start; without clearing,
    // expectNothingHappened would find it.
    TraceRecorder::lines().clear();
    tapButton(shareButton(fromMenu));
    EXPECT_FALSE(inputOn()) << "off at the press";

    frames(10); // during the flash
    tryToPlay(fromMenu);
    ASSERT_TRUE(waitForHostCall());
    // The folder's path already ends with its separator, so the file name is simply appended.
    const std::string path = dir_ + "snapshot.png";
    EXPECT_THAT(host_->calls,
                ElementsAre("showShareImageWithText(" + Game::getShareText() + ", " + path + ")"))
        << "the text first, then the picture";
    EXPECT_THAT(Game::getShareText(), HasSubstr(" 321 "));
    EXPECT_THAT(
        TraceRecorder::events("share"),
        ElementsAre(HasSubstr("\"path\":\"" + path + "\",\"text\":\"I've just scored 321")));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540) << "as wide as the screen";
    // The saved picture is a square, 540 by 540, and not the whole screen of 540 by 960.
    EXPECT_EQ(picture->h, 540);
    SDL_FreeSurface(picture);

    frames(60); // the sheet is up
    tryToPlay(fromMenu);
    expectNothingHappened();
    EXPECT_FALSE(inputOn());

    // The recording host reports nothing by itself, so the test gives the report that ends the
    // share. Until this call the input stays off, however many frames pass.
    platform::NativeHelper::shareDidFinish(true);
    EXPECT_TRUE(inputOn());
    std::vector<std::string> switches;
    for (const std::string& line : TraceRecorder::events("input")) {
        // Keeps the line from its enabled field on, so the comparison does not depend on what
        // stands before it.
        switches.push_back(line.substr(line.find("\"enabled\"")));
    }
    // One switch off and one on in the whole share: the attempts in between must not cause further
    // switches.
    EXPECT_THAT(switches, ElementsAre("\"enabled\":false}", "\"enabled\":true}"));
    // The same taps that did nothing before now work, which shows that they were aimed at the
    // right place all along.
    tryToPlay(fromMenu);
    if (fromMenu) {
        EXPECT_THAT(TraceRecorder::events("game_start"), ::testing::SizeIs(1));
    } else {
        EXPECT_TRUE(game_->isLeaving()) << "the restart works again";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameSceneShareButtonTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "menu" : "gameover"; });

TEST_F(GameSceneShareTest, APictureThatCannotBeSavedGivesTheInputBackAndSharesNothing) {
    // A directory with the picture's name makes the write fail, while the rest of the folder stays
    // usable.
    std::filesystem::create_directory(dir_ + "snapshot.png"); // in the way of the file
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    tapButton(shareButton(true));
    EXPECT_FALSE(inputOn());
    // Ends as soon as the input is back, and after about two seconds at the latest, so a share
    // that never gives it back fails the check below instead of hanging.
    for (int i = 0; i < 1000 && !inputOn(); ++i) {
        SDL_Delay(2);
        frames(1);
    }
    // The sink refers to the local vector, so it is taken out before the test ends.
    engine::setLogSink(nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_THAT(host_->calls, IsEmpty());
    EXPECT_THAT(TraceRecorder::events("share"), IsEmpty());
    // One line in the log, naming the file, is all that is left of the failed share.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("snapshot.png")));
    tapButton(game_->getMainMenu()->getPlayButton());
    frames(1);
    EXPECT_THAT(TraceRecorder::events("game_start"), ::testing::SizeIs(1)) << "the game plays on";
}

enum class Page { MenuRate, PauseRate, GameoverRate, Facebook, Twitter };

// One way out of the game. A page that the host opens names the expected call; with nullptr the
// store link must go to the application's URL handler instead.
struct PageCase {
    const char* name;
    Page page;
    const char* hostCall; // or nullptr for the store page
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) {
    return out << c.name;
}

class GameScenePageTest : public GameSceneShareTest,
                          public ::testing::WithParamInterface<PageCase> {};

TEST_P(GameScenePageTest, OpensItsPage) {
    std::vector<std::string> opened;
    engine::Application::getInstance().setOpenURLHandler([&](const std::string& url) {
        // Only records the address, and returning true reports it as opened.
        opened.push_back(url);
        return true;
    });
    const PageCase& c = GetParam();
    // Stays null for the three game-over cases, and that is what sends them to the direct calls of
    // the handlers below.
    KVButton* button = nullptr;
    switch (c.page) {
    case Page::MenuRate:
        button = game_->getMainMenu()->getRateButton();
        break;
    case Page::PauseRate:
        play();
        frames(30);
        // Pauses through the scene's handler; the half second after it lets the pause layer arrive
        // before its button is tapped.
        game_->didSelect_gameplay_pause();
        seconds(0.5f);
        ASSERT_NE(game_->getPauseLayer(), nullptr);
        button = game_->getPauseLayer()->getRateButton();
        break;
    case Page::GameoverRate:
    case Page::Facebook:
    case Page::Twitter:
        // The screen shows one of the three, drawn at random: its handlers
        // here, the button that shows below.
        reachGameover();
        break;
    }
    // Forgets what the host was asked on the way to the screen, so that the check sees the calls
    // of this page alone.
    host_->calls.clear();
    if (button == nullptr) {
        if (c.page == Page::Facebook) {
            game_->didSelect_gameover_facebook();
        } else if (c.page == Page::Twitter) {
            game_->didSelect_gameover_twitter();
        } else {
            game_->didSelect_gameover_rate();
        }
    } else {
        tapButton(button);
    }
    frames(1);
    // The two routes exclude each other: a page goes either through the host or through the URL
    // handler, and the other one must stay empty.
    if (c.hostCall != nullptr) {
        EXPECT_THAT(host_->calls, ElementsAre(c.hostCall));
        EXPECT_THAT(opened, IsEmpty());
    } else {
        EXPECT_THAT(opened, ElementsAre(Game::getStoreLink()));
    }
    // Unlike a share, opening a page does not leave the input switched off.
    EXPECT_TRUE(inputOn());
}
// Complements the cases above, which call the game-over handlers directly: here the tap goes to
// whichever button is drawn, so the link from button to handler is covered too.
TEST_F(GameSceneShareTest, TheGameoverSocialButtonThatShowsOpensItsPage) {
    std::vector<std::string> opened;
    engine::Application::getInstance().setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    reachGameover();
    Gameover* screen = game_->getGameover();
    struct Social {
        KVButton* button;
        const char* hostCall;
    };
    const Social all[] = {{screen->getFacebookButton(), "open_facebook()"},
                          {screen->getTwitterButton(), "open_twitter()"},
                          {screen->getRateButton(), nullptr}};
    int shown = 0;
    for (const Social& social : all) {
        if (!social.button->isVisible()) {
            continue;
        }
        ++shown;
        host_->calls.clear();
        tapButton(social.button);
        frames(1);
        if (social.hostCall != nullptr) {
            EXPECT_THAT(host_->calls, ElementsAre(social.hostCall));
        } else {
            // The list of addresses is not cleared in the loop; one entry is right because only
            // the rate button adds to it.
            EXPECT_THAT(opened, ElementsAre(Game::getStoreLink()));
        }
    }
    // Also guards the loop itself: with no button visible it would skip all three and check
    // nothing.
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GameScenePageTest,
    ::testing::Values(PageCase{"menu_rate", Page::MenuRate, nullptr},
                      PageCase{"pause_rate", Page::PauseRate, nullptr},
                      PageCase{"gameover_rate", Page::GameoverRate, nullptr},
                      PageCase{"gameover_facebook", Page::Facebook, "open_facebook()"},
                      PageCase{"gameover_twitter", Page::Twitter, "open_twitter()"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
