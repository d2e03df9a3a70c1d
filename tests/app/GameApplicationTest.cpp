// The launch as a host calls it: its steps in order, the first scene, the
// launch counter over two processes sharing one data folder, and background
// and foreground, which only stop and restart the frame loop.
#include "GameSceneFixture.h"

#include "app/DevScene.h"
#include "app/GameApplication.h"
#include "app/KelvoDirector.h"

#include "engine/director/Application.h"
#include "engine/director/View.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// Launches a GameApplication through the engine's Application singleton and reads the outcome from
// the director, the stored session counter and the lines of the trace. The director, the file
// utilities and Game are process-wide, so SetUp first puts them in a state that the launch has to
// change. launch stands for the start of one process, and lineOf turns the trace into positions
// that can be compared to prove an order of steps.
class GameApplicationTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // No view, a scale of 1 and no search paths: the first test expects other values for all
        // three, so what it reads there can only come from the launch.
        engine::Director::getInstance().setView(nullptr);
        engine::Director::getInstance().setContentScaleFactor(1);
        engine::FileUtils::getInstance().setSearchPaths({});
        // With the flag set to true the scene would come up without its loading cover, which two
        // of the tests look for.
        Game::getInstance()->setDidShowLoading(false);
    }
    void TearDown() override {
        // The delegate was a local of the test body and is gone by now, so the singleton must drop
        // its pointer before the base tears the rest down.
        engine::Application::getInstance().setDelegate(nullptr);
        GameSceneFixture::TearDown();
    }
    /// One process's launch: a fresh application object.
    bool launch(GameApplication& app) {
        // The delegate goes in first, because didFinishLaunching hands the launch on to it.
        engine::Application::getInstance().setDelegate(&app);
        const bool ok = engine::Application::getInstance().didFinishLaunching();
        // One frame, as in startScene, so that scene() finds the new scene on screen. The result
        // returned is the launch's own, taken before that frame.
        frames(1);
        return ok;
    }
    static int session() { return Game::getSession(); }
    /// The position of the first trace line holding text, or -1.
    static int lineOf(const std::string& text) {
        const std::vector<std::string>& lines = TraceRecorder::lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(GameApplicationTest, TheLaunchRunsItsStepsInOrderAndShowsTheMenuUnderTheCover) {
    GameApplication app({});
    ASSERT_TRUE(launch(app));
    engine::Director& director = engine::Director::getInstance();
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->getViewName(), "vorlish");
    EXPECT_FLOAT_EQ(director.getFrameInterval(), 1.0f / 60.0f);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"HD"});
    // On the fixture's screen, 540 wide, 0.8 * 540 is 432, and 768 / 432 gives a scale of about
    // 1.78.
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 768.0f / (0.8f * 540.0f));
    EXPECT_NE(KelvoDirector::getInstance()->get_spine_data_from_cache("fireball"), nullptr);

    const int initialise = lineOf("\"call\":\"initialise\"");
    const int fetch = lineOf("\"method\":\"fetchHeyzapVideoAd\"");
    const int shown = lineOf("\"name\":\"game\",\"shown\":true");
    const int counted = lineOf("\"event\":\"launch\"");
    // lineOf gives -1 for a missing text. With the first position at least 0 and each later one
    // strictly greater, the chain proves that all four lines exist as well as their order.
    EXPECT_GE(initialise, 0);
    EXPECT_LT(initialise, fetch);
    EXPECT_LT(fetch, shown);
    EXPECT_LT(shown, counted);
    EXPECT_EQ(lineOf("sign_in"), -1) << "no connection remembered: no sign-in";

    GameScene* game = scene();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->getMainMenu(), nullptr);
    // The field already exists behind the menu but has not started.
    EXPECT_FALSE(game->getField()->getIs_started());
    EXPECT_NE(game->getChildByTag(LoadingLayer::kTag), nullptr);
    const engine::SurfaceAttributes surface = app.getSurfaceAttributes();
    // Only the sum of the colour bits is checked, not how they are split over the channels.
    EXPECT_EQ(surface.red + surface.green + surface.blue + surface.alpha, 32);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);
}

TEST_F(GameApplicationTest, ARememberedConnectionSignsInSilently) {
    // Stored before the launch, which decides by this flag whether to sign in.
    KVUserDefault::getInstance()->setBoolForKey(Game::kGamesServiceKey, true);
    GameApplication app({});
    launch(app);
    // A missing sign-in would give -1, which is greater than no result of lineOf, so the line
    // proves the sign-in happened as well as its place after the fetch.
    EXPECT_GT(lineOf("sign_in"), lineOf("\"method\":\"fetchHeyzapVideoAd\""));
}

TEST_F(GameApplicationTest, AViewTheHostInstalledIsKept) {
    engine::Director::getInstance().setView(engine::View::create("host"));
    GameApplication app({});
    launch(app);
    EXPECT_EQ(engine::Director::getInstance().getView()->getViewName(), "host");
}

TEST_F(GameApplicationTest, EachProcessCountsOneLaunchAndTheBackgroundNone) {
    ASSERT_EQ(session(), 0);
    {
        // The block is the lifetime of the first process: its application object ends with it.
        GameApplication first({});
        launch(first);
        EXPECT_EQ(session(), 1);
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        GameScene* game = scene();
        // Remembered to show that coming to the foreground starts no further action on the menu.
        const int menuActions = static_cast<int>(game->getMainMenu()->getNumberOfRunningActions());

        engine::Application::getInstance().didEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance().isAnimating());
        seconds(5.0f);
        EXPECT_NE(game->getChildByTag(LoadingLayer::kTag), nullptr)
            << "nothing is updated in the background: the cover is still up";
        engine::Application::getInstance().willEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance().isAnimating());
        frames(1);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), running) << "not rebuilt";
        EXPECT_EQ(scene(), game);
        EXPECT_EQ(static_cast<int>(game->getMainMenu()->getNumberOfRunningActions()), menuActions);
        EXPECT_EQ(session(), 1);

        first.applicationDidFinishLaunching(); // a second call in the same process
        EXPECT_EQ(session(), 1);
    }
    // Resetting the director drops the first process's scene, while the data folder stays, so the
    // second launch counts on from 1 to 2.
    engine::Director::getInstance().reset();
    GameApplication second({});
    launch(second);
    EXPECT_EQ(session(), 2);
    // The trace is not cleared between the launches, so it holds one event for each, and the
    // second carries the new count.
    const auto launches = TraceRecorder::events("launch");
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_NE(launches[1].find("\"count\":2"), std::string::npos);
}

TEST_F(GameApplicationTest, TheDevelopmentOptionRunsTheFieldAlone) {
    // The second option selects the DevScene. No GameScene exists then, so scene() is null, yet
    // the launch is still counted.
    GameApplication app({false, true});
    launch(app);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_NE(dynamic_cast<DevScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    EXPECT_EQ(session(), 1);
}

} // namespace
