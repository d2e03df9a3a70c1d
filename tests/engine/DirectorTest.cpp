// Scene replacement (at once and through a fade), the stopped frame loop,
// and render textures written as PNG files.
#include "HeadlessEngine.h"
#include "TempFolder.h"

#include "engine/director/TransitionFade.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using plinkzar_test::HeadlessEngine;

namespace {

// A scene that logs when it enters and leaves.
class LoggingScene : public Scene {
public:
    // The scene keeps the address of log, so log must outlive it. The result is autoreleased, and
    // the caller owns no reference.
    static LoggingScene* create(std::vector<std::string>& log, const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->log_ = &log;
        s->name_ = name;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ":enter");
    }
    void onExit() override {
        // Logged before the base class leaves, while the other two events are logged after the
        // base class has handled them.
        log_->push_back(name_ + ":exit");
        Scene::onExit();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + ":ready");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

} // namespace

class DirectorTest : public HeadlessEngine {
protected:
    // Outlives the scenes: the fixture's teardown makes them exit, and they log it.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneAtOnceSwapsAtTheEndOfTheFrame) {
    auto& d = Director::getInstance();
    d.runWithScene(LoggingScene::create(log, "a"));
    // The first scene enters and is ready within runWithScene, before a frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:ready"}));
    Scene* b = LoggingScene::create(log, "b");
    // Asked for from inside a frame: applied after that frame's update.
    d.getRunningScene()->scheduleOnce([&](float) { d.replaceScene(b); }, 0, "swap");
    frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:enter", "a:ready", "a:exit", "b:enter", "b:ready"}));
}

TEST_F(DirectorTest, FadeSwapsScenesAtTheMidpointAndBlocksInputMeanwhile) {
    auto& d = Director::getInstance();
    d.runWithScene(LoggingScene::create(log, "a"));
    // Drops the entries of a's own start, so that the lists below hold only what the fade causes.
    log.clear();
    Scene* b = LoggingScene::create(log, "b");
    d.replaceScene(TransitionFade::create(0.35f, b, {0, 0, 0}));
    EXPECT_NE(d.getRunningScene(), b);
    EXPECT_FALSE(d.getEventDispatcher().isEnabled());
    // The incoming scene enters as soon as the fade starts, while a has not left yet. Both are
    // therefore entered during the first half.
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter"}));

    frames(10); // 0.167 s: before the midpoint at 0.175 s
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter"}));
    frames(1); // 0.183 s
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:exit"}));
    frames(10); // 0.35 s reached at frame 21
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_TRUE(d.getEventDispatcher().isEnabled());
    // b is not entered a second time when it takes over from the fade. It only gets its ready
    // call, and input is back on by then.
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:exit", "b:ready"}));
}

TEST_F(DirectorTest, FadeDrawsThroughTheColour) {
    auto& d = Director::getInstance();
    Scene* a = Scene::create();
    a->addChild(LayerColor::create({255, 255, 255, 255}));
    d.runWithScene(a);
    Scene* b = Scene::create();
    b->addChild(LayerColor::create({0, 0, 255, 255}));
    d.replaceScene(TransitionFade::create(1.0f, b, {255, 0, 0}));
    // At 60 frames a second this is 0.5 s, half of the fade's 1.0 s.
    frames(30); // midpoint: all colour
    SDL_Color mid = pixelAt(10, 10);
    EXPECT_GT(mid.r, 240);
    // Blue is the telling channel: the white of a and the blue of b both have it at 255, the fade
    // colour at 0. Either scene showing through would raise it.
    EXPECT_LT(mid.b, 20);
    // 61 frames in all, one more than the 60 that make up 1.0 s, so rounding in the summed frame
    // times cannot leave the fade unfinished.
    frames(31);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(pixelAt(10, 10).b, 255);
}

TEST_F(DirectorTest, StoppedLoopRunsNoUpdates) {
    auto& d = Director::getInstance();
    Scene* s = Scene::create();
    d.runWithScene(s);
    int calls = 0;
    s->schedule([&](float) { ++calls; }, 0, "tick");
    d.stopAnimation();
    frames(5);
    EXPECT_EQ(calls, 0);
    d.startAnimation();
    frames(2);
    // Exactly one call for each frame since the restart: the five stopped frames are not made up
    // for later.
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, RenderTextureSavesPngOfTheRightSizeAndPixelsOnTheMainThread) {
    // A writable folder that does not exist yet.
    plinkzar_test::TempFolder scratch;
    // Only the path is formed here. The folder is not created by the test, so the save succeeds
    // only if the engine makes it.
    auto dir = std::filesystem::path(scratch.file("writable"));
    FileUtils::getInstance().setWritablePath(dir.string());
    Director::getInstance().runWithScene(Scene::create());

    RenderTexture* rt = RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    LayerColor* red = LayerColor::create({255, 0, 0, 255}, 20, 40); // left half
    rt->beginWithClear({0, 0, 0, 0});
    rt->visit(red);
    rt->end();
    bool done = false;
    bool ok = false;
    std::string written;
    // The callback writes to locals of this test by reference, so the loop below has to wait for
    // it before they go out of scope.
    ASSERT_TRUE(rt->saveToFile("snapshot.png", [&](bool success, const std::string& path) {
        done = true;
        ok = success;
        written = path;
    }));
    // At least 2 ms a round for up to 500 rounds gives the save about a second or more, and a
    // callback that never comes fails the test instead of hanging it.
    for (int i = 0; i < 500 && !done; ++i) {
        SDL_Delay(2);
        frames(1); // the callback comes through the main thread's queue
    }
    ASSERT_TRUE(done);
    ASSERT_TRUE(ok);
    EXPECT_EQ(written, (dir / "snapshot.png").string());

    SDL_Surface* png = IMG_Load(written.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 40);
    EXPECT_EQ(png->h, 40);
    // A fixed 32-bit format lets px read a whole pixel as one Uint32, whatever format the PNG was
    // decoded to. The pitch is in bytes, so pitch / 4 is the row step in pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    auto px = [&](int x, int y) {
        SDL_Color c;
        SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x], rgba->format,
                    &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    // Columns 5 and 35 lie well away from the edge of the red layer at column 20.
    EXPECT_EQ(px(5, 20).r, 255);
    EXPECT_EQ(px(5, 20).a, 255);
    EXPECT_EQ(px(35, 20).a, 0) << "the right half stays transparent";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(DirectorTest, ARenderTextureSaveThatCannotStartStillReportsOnTheMainThread) {
    plinkzar_test::TempFolder scratch;
    FileUtils::getInstance().setWritablePath(scratch.dir());
    Director::getInstance().runWithScene(Scene::create());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    // Keeps the texture alive across the frames run below, until the matching release at the end.
    rt->retain();
    Director::getInstance().setRenderer(nullptr); // nothing to read the pixels from
    int calls = 0;
    // Starts as true, so that false at the end can only have come from the callback.
    bool ok = true;
    std::string written;
    // The failure is told twice: at once by the return value, and later through the callback.
    EXPECT_FALSE(rt->saveToFile("snapshot.png", [&](bool success, const std::string& path) {
        ++calls;
        ok = success;
        written = path;
    }));
    EXPECT_EQ(calls, 0) << "not from inside saveToFile";
    // The second frame would show a callback that is delivered more than once.
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    // The path that was meant to be written is reported on failure too.
    EXPECT_EQ(written, scratch.dir() + "snapshot.png");
    // Gives the Director the fixture's renderer again before the test ends, since it was taken
    // away only for the save.
    Director::getInstance().setRenderer(renderer_.get());
    rt->release();
}
