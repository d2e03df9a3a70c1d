// The pages that leave the game on a computer: the Facebook and Twitter
// host methods and the engine's web links (the store page) reach the
// browser through xdg-open in a window (a stand-in xdg-open on PATH records
// what it was given), and headless start nothing but leave their trace.
#include "TempFolder.h"
#include "TraceRecorder.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "platform/PlatformManager.h"
#include "platform/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::PlatformManager;
using platform::desktop::DesktopPlatform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=test.game";

class DesktopPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        // An xdg-open that writes each target on a line of its own.
        const std::string script = bin_.file("xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin_.path() + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override {
        DesktopPlatform::uninstall();
        ::setenv("PATH", savedPath_.c_str(), 1);
        engine::Director::getInstance().reset();
    }

    void install(bool window) {
        DesktopPlatform::Options options;
        options.window = window;
        options.writablePath = data_.dir();
        DesktopPlatform::install(options);
    }
    std::string opened() const { return data_.file("opened.txt"); }
    /// The targets the stand-in xdg-open was given, once `count` arrived
    /// (the programs run on their own).
    std::vector<std::string> waitForOpened(size_t count) {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            lines.clear();
            std::ifstream in(opened());
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            if (lines.size() >= count) {
                break;
            }
            SDL_Delay(4);
        }
        return lines;
    }
    void openAllThree() {
        PlatformManager::open_facebook();
        PlatformManager::open_twitter();
        engine::Application::getInstance().openURL(kStorePage);
    }

    plinkzar_test::TempFolder bin_{"plinkzar-bin"};
    plinkzar_test::TempFolder data_{"plinkzar-pages"};
    std::string savedPath_;
};

TEST_F(DesktopPagesTest, InAWindowTheSocialAndStorePagesOpenInTheBrowser) {
    install(true);
    openAllThree();
    std::vector<std::string> lines = waitForOpened(3);
    std::sort(lines.begin(), lines.end()); // three programs, in any order
    EXPECT_THAT(lines, ElementsAre(kStorePage, HasSubstr("https://twitter.com/"),
                                   HasSubstr("https://www.facebook.com/")));
}

TEST_F(DesktopPagesTest, HeadlessNothingIsStartedButEveryPageIsTraced) {
    TraceRecorder trace;
    install(false);
    openAllThree();
    SDL_Delay(50);
    EXPECT_FALSE(std::filesystem::exists(opened()));
    EXPECT_THAT(TraceRecorder::events("host_call"),
                ElementsAre(HasSubstr("\"open_facebook\""), HasSubstr("\"open_twitter\"")));
    EXPECT_THAT(TraceRecorder::events("open_url"), ElementsAre(HasSubstr(kStorePage)));
}

TEST_F(DesktopPagesTest, ALinkThatIsNotAPlainWebLinkIsNeverHandedOn) {
    install(true);
    auto& app = engine::Application::getInstance();
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL("https://example.com/a b"));
    EXPECT_FALSE(app.openURL("--help"));
    EXPECT_TRUE(app.openURL(kStorePage));
    EXPECT_THAT(waitForOpened(1), ElementsAre(kStorePage));
}

} // namespace
