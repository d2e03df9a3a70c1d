/*
 * Checks the rules that turn a device's frame size into a display profile: size class, picture
 * folder, content scale factor and physics factor. The first four tests call static functions and
 * need no state. The last one builds a profile object, which takes its size from the shared
 * director once, then changes the director's frame size to show that the first reading holds.
 * Because it writes to that director, it ends by restoring the frame size and setting the scale to
 * 1.
 */
#include "app/KelvoDirector.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

using namespace plinkzar;

namespace {

// Both limits are inclusive: a shorter side of 320 is still class 1 and 321 is class 2, while 768
// is class 2 and 769 is class 3.
TEST(KelvoDirectorProfile, SizeClasses) {
    struct Case {
        engine::Size device;
        int type;
    };
    const Case portrait[] = {
        {{240, 320}, 1},  {{320, 480}, 1},  {{321, 480}, 2},  {{540, 960}, 2},
        {{720, 1280}, 2}, {{768, 1024}, 2}, {{769, 1024}, 3}, {{1080, 1920}, 3},
    };
    for (const Case& c : portrait) {
        EXPECT_EQ(KelvoDirector::sizeTypeFor(c.device, c.device), c.type) << c.device.width;
    }
    // A landscape frame is classified by its height.
    const Case landscape[] = {
        {{480, 320}, 1}, {{960, 540}, 2}, {{1024, 768}, 2}, {{1920, 1080}, 3}, {{1024, 769}, 3}};
    for (const Case& c : landscape) {
        EXPECT_EQ(KelvoDirector::sizeTypeFor(c.device, c.device), c.type) << c.device.width;
    }
}

TEST(KelvoDirectorProfile, SearchPathPerClass) {
    EXPECT_EQ(KelvoDirector::searchPathsFor(1), std::vector<std::string>{"SD"});
    EXPECT_EQ(KelvoDirector::searchPathsFor(2), std::vector<std::string>{"HD"});
    EXPECT_EQ(KelvoDirector::searchPathsFor(3), std::vector<std::string>{"HDR"});
    EXPECT_TRUE(KelvoDirector::searchPathsFor(0).empty());
    EXPECT_TRUE(KelvoDirector::searchPathsFor(4).empty());
}

TEST(KelvoDirectorProfile, ContentScaleFactors) {
    struct Case {
        int type;
        float width;
        float factor;
    };
    // Classes 1 and 2 divide by 0.8 of the width, class 3 by the whole width: 240 gives 320 / 192,
    // about 1.67. A width of 0 must give 1 rather than divide by zero.
    for (Case c : {Case{2, 720, 768.0f / 576.0f}, Case{3, 1080, 1536.0f / 1080.0f},
                   Case{1, 320, 1.25f}, Case{1, 240, 320.0f / 192.0f},
                   Case{2, 540, 768.0f / 432.0f}, Case{3, 1536, 1.0f}, Case{2, 0, 1.0f}}) {
        EXPECT_FLOAT_EQ(KelvoDirector::contentScaleFactorFor(c.type, c.width), c.factor)
            << c.type << " " << c.width;
    }
}

// The scale is multiplied by 4, 2 or 1 for classes 1, 2 and 3, so 1.25 in class 1 becomes 5.
TEST(KelvoDirectorProfile, PhysicsFactorFollowsTheInstalledScale) {
    EXPECT_FLOAT_EQ(KelvoDirector::ptmFactorFor(1, 1.25f), 5.0f);
    EXPECT_FLOAT_EQ(KelvoDirector::ptmFactorFor(2, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(KelvoDirector::ptmFactorFor(3, 1.4f), 1.4f);
}

// A profile of its own, as a new process would make it.
struct FreshProfile : KelvoDirector {};

TEST(KelvoDirectorProfile, DeviceSizeIsReadFromTheViewOnceAndKept) {
    auto& director = engine::Director::getInstance();
    const engine::Size saved = director.getWinSize();
    director.setFrameSize({720, 1280});
    FreshProfile profile;
    EXPECT_EQ(profile.getDeviceSize(), engine::Size(720, 1280));
    EXPECT_EQ(profile.getDeviceSizeType(), 2);
    EXPECT_EQ(profile.getResourceSearchPaths(), std::vector<std::string>{"HD"});
    EXPECT_FLOAT_EQ(profile.getContentScaleFactor(), 768.0f / 576.0f);

    director.setContentScaleFactor(profile.getContentScaleFactor());
    EXPECT_FLOAT_EQ(profile.getPhysicsParserPtmFactor(), 2 * 768.0f / 576.0f);

    director.setFrameSize({1080, 1920});
    EXPECT_EQ(profile.getDeviceSize(), engine::Size(720, 1280)) << "kept from the first read";
    director.setFrameSize(saved);
    director.setContentScaleFactor(1);
}

} // namespace
