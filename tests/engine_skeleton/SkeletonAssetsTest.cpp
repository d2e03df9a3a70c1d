// The game's own animations: their sources read, hold the animations the
// game plays, and survive the compact form; the built files agree with them.
#include "SkeletonFixtures.h"

#include "engine/files/FileUtils.h"
#include "engine/skeleton/SkeletonBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Reads in binary mode so the bytes arrive unchanged; a file that cannot be opened gives an empty
// string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The name serves as both the folder and the file stem, as in fireball/fireball.json, so it must
// match the assets exactly.
struct GameAnimation {
    const char* name;
    std::vector<const char*> animations;
};

const GameAnimation kGameAnimations[] = {
    {"fireball", {"idle"}},
    {"fireball_box", {"box_fire_no_ball", "box_fire_bum", "box_fire"}},
};

TEST(GameAnimations, SourcesHoldWhatTheGamePlays) {
    for (const auto& g : kGameAnimations) {
        std::string name = g.name;
        std::string path =
            std::string(PLINKZAR_SOURCE_DIR) + "/assets-src/spine/" + name + "/" + name + ".json";
        skeleton_test::LogLines log;
        // No atlas is passed, so this test needs only the sources and runs even when the assets
        // are not built.
        auto data = SkeletonJson::readString(slurp(path), nullptr, 1, path);
        ASSERT_TRUE(data) << path;
        EXPECT_TRUE(log.lines.empty());
        EXPECT_GT(data->bounds.size.width, 0);
        for (const char* a : g.animations) {
            const Animation* anim = data->findAnimation(a);
            ASSERT_TRUE(anim) << name << " " << a;
            EXPECT_GT(anim->duration, 0) << name << " " << a;
        }
        // A round trip in memory: written to the compact form, read back and compared with the
        // skeleton it came from.
        auto back = SkeletonBinary::readBytes(SkeletonBinary::write(*data), nullptr, 1, "x");
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->sameContent(*data));
    }
}

TEST(GameAnimations, BuiltFilesAgreeInEveryScaleFolder) {
    const std::string root = std::string(PLINKZAR_BINARY_DIR) + "/assets/spine/";
    // Only this one file decides whether to skip. Once it exists, anything else missing from the
    // built assets is a failure.
    if (!std::filesystem::exists(root + "fireball/fireball.skel")) {
        GTEST_SKIP() << "the assets are not built";
    }
    for (const auto& g : kGameAnimations) {
        std::string name = g.name;
        // The skeleton files lie once in the animation's folder, while each scale has its own
        // atlas and picture, so the same two files are read against every atlas in turn.
        for (const char* scale : {"1", "0.5", "0.25"}) {
            std::string folder = root + name + "/";
            skeleton_test::LogLines log;
            auto atlas = Atlas::createFromFile(folder + scale + "/" + name + ".atlas");
            ASSERT_TRUE(atlas) << name << " " << scale;
            auto json = SkeletonJson::readFile(folder + name + ".json", atlas);
            auto skel = SkeletonBinary::readFile(folder + name + ".skel", atlas);
            ASSERT_TRUE(json && skel) << name;
            // The compact file and the JSON must give the same skeleton when read with the same
            // atlas.
            EXPECT_TRUE(skel->sameContent(*json)) << name;
            // Every attachment finds its region in every scale.
            for (const SkinEntry& e : skel->skin) {
                EXPECT_TRUE(e.attachment.region)
                    << name << " " << scale << " " << e.attachment.name;
            }
            EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines[0]);
            EXPECT_TRUE(std::filesystem::exists(folder + scale + "/" + name + ".png"));
        }
    }
}

} // namespace
