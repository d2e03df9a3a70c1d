// The desktop's share in a window: the stand-in for the share sheet shows
// the picture the game wrote and the text, takes the player's tap or back
// key while the game's input is switched off, and the share's end is
// reported exactly once, when it closes, whatever happened to it.
#include "HeadlessEngine.h"
#include "TempFolder.h"
#include "TraceRecorder.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"
#include "platform/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::NativeHelper;
using platform::PlatformManager;
using platform::desktop::DesktopPlatform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShareStandInTest : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        // The frame size is set before the base SetUp() runs. The tests below count on 270 × 480,
        // whose centre is (135, 240).
        width_ = 270;
        height_ = 480;
        HeadlessEngine::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(std::string(PLINKZAR_BINARY_DIR) +
                                                         "/assets");
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        frames(1);
        // The game beneath: counts what reaches it.
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*) {
            game.push_back("touch");
            return true;
        };
        input().addEventListenerWithSceneGraphPriority(touches, scene_);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int) { game.push_back("key"); };
        input().addEventListenerWithSceneGraphPriority(keys, scene_);

        DesktopPlatform::Options options;
        options.window = true;
        options.writablePath = folder_.dir();
        // Kept as a pointer because the last test installs the platform a second time and has to
        // point it at the new one.
        desktop_ = &DesktopPlatform::install(options);
        // The callback is set on PlatformManager, not on the platform object. The last test
        // installs again without setting it again and still expects the report, so it has to
        // outlast an uninstall().
        PlatformManager::setShareDidFinishCallBack([this](bool ok) { finished.push_back(ok); });
    }
    void TearDown() override {
        DesktopPlatform::uninstall();
        HeadlessEngine::TearDown();
    }

    static engine::EventDispatcher& input() {
        return engine::Director::getInstance().getEventDispatcher();
    }
    // Begin and end arrive with the same touch id and no frame in between, so a test can look at
    // the state right after the tap and before the next frame.
    void tap(engine::Vec2 at) {
        input().dispatchTouchBegan(0, at);
        input().dispatchTouchEnded(0, at);
    }
    /// A 64 × 64 PNG of one colour, as the game's snapshot would be.
    std::string writePicture(const std::string& name) {
        std::string path = folder_.file(name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 252, 178, 0, 255));
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. If
        // saving fails the test is marked as failed, but the path is still returned.
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    /// The share as the game makes it: input off, then the host call.
    void share(const std::string& path) {
        input().setEnabled(false);
        PlatformManager::share(path, "I've just scored 12 in #Plinkzar game!");
    }

    plinkzar_test::TempFolder folder_{"plinkzar-share"};
    engine::Scene* scene_ = nullptr;
    DesktopPlatform* desktop_ = nullptr;
    std::vector<std::string> game;
    // One entry for each report, so the length shows a share that was reported twice as well as
    // one never reported.
    std::vector<bool> finished;
};

TEST_F(ShareStandInTest, ShowsThePictureAndTheTextUntilATapAndOnlyThenReportsTheEnd) {
    // Has to exist before share(), or the first events of the trace would be missed.
    TraceRecorder trace;
    share(writePicture("snapshot.png"));
    auto& standIn = desktop_->getShareStandIn();
    ASSERT_TRUE(standIn.isShown());
    EXPECT_EQ(standIn.getCover()->getParent(), scene_);
    // ASSERT, because the pointer is followed in the next lines.
    ASSERT_NE(standIn.getPicture(), nullptr);
    EXPECT_FLOAT_EQ(standIn.getPicture()->getContentSize().width, 64);
    // Drawn on screen: the picture's gold in the middle of the frame.
    const engine::Vec2 middle = standIn.getPicture()->getPosition();
    SDL_Color c = pixelAt(int(middle.x), int(middle.y));
    EXPECT_EQ(c.r, 252);
    EXPECT_EQ(c.g, 178);

    frames(120);
    EXPECT_THAT(finished, IsEmpty()) << "open until the player closes it";
    tap({10, 10});
    EXPECT_TRUE(standIn.isShown()) << "closed on the next frame, not inside the tap";
    frames(1);
    EXPECT_FALSE(standIn.isShown());
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_THAT(game, IsEmpty()) << "nothing reached the game";
    // More frames after the end give a second, mistaken report the chance to show up.
    frames(5);
    EXPECT_THAT(finished, ElementsAre(true)) << "reported once";

    std::vector<std::string> order;
    // Keeps only the four kinds of event that matter here, in the order of the trace. The quotes
    // are part of the search text, so "share" does not also match a longer event name that starts
    // with it.
    for (const std::string& line : TraceRecorder::lines()) {
        for (const char* e : {"\"share\"", "\"host_call\"", "\"scene\"", "\"host_report\""}) {
            if (line.find(std::string("\"event\":") + e) != std::string::npos) {
                order.push_back(e);
            }
        }
    }
    // The report comes after both scene events, so the game hears of the end last.
    EXPECT_THAT(order, ElementsAre("\"share\"", "\"host_call\"", "\"scene\"", "\"scene\"",
                                   "\"host_report\""));
}

enum class Closing { BackKey, SceneReplaced, UnreadablePicture };

struct ClosingCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits and underscores only.
    const char* name;
    Closing how;
};

// Lets GoogleTest print the case by its name in messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ClosingCase& c) {
    return out << c.name;
}

class ShareStandInClosingTest : public ShareStandInTest,
                                public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ShareStandInClosingTest, TheEndIsReportedOnceAndTheGameHearsNothing) {
    const Closing how = GetParam().how;
    // The file missing.png is never written, so the path is well formed but there is nothing to
    // load.
    share(how == Closing::UnreadablePicture ? folder_.file("missing.png")
                                            : writePicture("snapshot.png"));
    auto& standIn = desktop_->getShareStandIn();
    ASSERT_TRUE(standIn.isShown());
    frames(3);
    switch (how) {
    case Closing::BackKey:
        input().dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack);
        break;
    case Closing::SceneReplaced:
        // The cover is a child of the running scene, so replacing the scene takes it away without
        // a tap or a key. The share still has to end.
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        break;
    case Closing::UnreadablePicture:
        EXPECT_EQ(standIn.getPicture(), nullptr);
        tap({135, 240});
        break;
    }
    // More than the one frame that closing takes, so that a double report would be seen too.
    frames(3);
    EXPECT_FALSE(standIn.isShown());
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_THAT(game, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ShareStandInClosingTest,
                         ::testing::Values(ClosingCase{"back_key", Closing::BackKey},
                                           ClosingCase{"scene_replaced", Closing::SceneReplaced},
                                           ClosingCase{"unreadable_picture",
                                                       Closing::UnreadablePicture}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareStandInTest, WithNoSceneToShowItOnTheShareStillEndsOnTheNextFrame) {
    // The platform is taken down before the director is reset and then installed anew, so the new
    // one starts with no scene at all. TearDown() removes this second one.
    DesktopPlatform::uninstall();
    engine::Director::getInstance().reset(); // no running scene
    DesktopPlatform::Options options;
    options.window = true;
    options.writablePath = folder_.dir();
    desktop_ = &DesktopPlatform::install(options);
    share(writePicture("snapshot.png"));
    EXPECT_FALSE(desktop_->getShareStandIn().isShown());
    // Even with nothing to show, the end is not reported from inside the share call. The caller
    // gets control back first and the report follows on the next frame.
    EXPECT_THAT(finished, IsEmpty());
    frames(1);
    EXPECT_THAT(finished, ElementsAre(true));
}

} // namespace
