// The skeleton cache and the screen flash of KelvoDirector.
#include "app/KelvoDirector.h"

#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace plinkzar;

namespace {

namespace fs = std::filesystem;

// A one-bone flame: enough for the readers, no picture needed until drawn.
const char* const kFlameJson = R"({
  "skeleton": { "width": 8, "height": 8 },
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "flame", "bone": "root", "attachment": "flame" } ],
  "skins": { "default": { "flame": { "flame": { "width": 8, "height": 8 } } } },
  "animations": {
    "burn": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 },
                                              { "time": 1, "angle": 90 } ] } } }
  }
})";

// The region has the same name as the attachment in the skeleton, which is how the two are
// matched. It covers 8 by 8 pixels of a 16 by 16 page.
const char* const kFlameAtlas = R"(
flame.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
flame
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
)";

// A profile of its own (and so a cache of its own), as a new process has.
struct FreshProfile : KelvoDirector {};

// Points the file lookup at a temporary folder and the director at a 720 by 1280 frame, and puts
// both back afterwards because they are shared by the whole process. Each test gets a profile with
// an empty cache and collects the log lines in a vector.
class SkeletonCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        root_ = folder_.dir();
        auto& files = engine::FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(root_);
        // The search folder has to agree with the frame size set below, since 720 by 1280 is the
        // size class that uses "HD".
        files.setSearchPaths({"HD"});
        savedFrame_ = engine::Director::getInstance().getWinSize();
        engine::Director::getInstance().setFrameSize({720, 1280}); // class 2, "HD"
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed first. A message logged later would
        // otherwise write into a destroyed object.
        engine::setLogSink(nullptr);
        // Releases the nodes the test left in the pool while the folder and the frame size of the
        // test are still set.
        engine::AutoreleasePool::getInstance().drain();
        engine::Director::getInstance().setFrameSize(savedFrame_);
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
    }

    void write(const std::string& name, const std::string& content) {
        folder_.write(name, content);
    }
    // Lays out the files the way the profile looks for them in size class 2: the skeleton in the
    // folder itself, the atlas in its "0.5" subfolder. A test can pass another skeleton text and
    // keep the atlas.
    void writeFlame(const std::string& folder, const std::string& name,
                    const std::string& json = kFlameJson) {
        write(folder + name + ".json", json);
        write(folder + "0.5/" + name + ".atlas", kFlameAtlas);
    }

    plinkzar_test::TempFolder folder_{"plinkzar-spine"};
    // Created anew for each test, so no skeleton cached by one test can be found by the next.
    FreshProfile profile;
    std::string root_;
    std::vector<std::string> logged;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    engine::Size savedFrame_;
};

TEST(SkeletonPaths, AtlasFolderPerSizeClass) {
    struct Case {
        int type;
        bool fullScale;
        const char* folder;
    };
    // The full-scale flag makes a difference in class 3 only, where it chooses between "1" and
    // "0.5". The smaller classes have one folder each.
    for (Case c : {Case{3, true, "1"}, Case{3, false, "0.5"}, Case{2, true, "0.5"},
                   Case{2, false, "0.5"}, Case{1, true, "0.25"}, Case{1, false, "0.25"}}) {
        EXPECT_EQ(KelvoDirector::atlasScaleFolder(c.type, c.fullScale), c.folder)
            << c.type << " " << c.fullScale;
    }
}

TEST(SkeletonPaths, FileNamesForTheDevice) {
    struct Case {
        engine::Size frame;
        bool fullScale;
        const char* atlas;
    };
    // The three frames stand for size classes 3, 2 and 1, so the folders follow the table of the
    // test above.
    const Case cases[] = {
        {{1080, 1920}, true, "spine/fireball/1/fireball.atlas"},
        {{1080, 1920}, false, "spine/fireball/0.5/fireball.atlas"},
        {{720, 1280}, true, "spine/fireball/0.5/fireball.atlas"},
        {{720, 1280}, false, "spine/fireball/0.5/fireball.atlas"},
        {{320, 480}, true, "spine/fireball/0.25/fireball.atlas"},
    };
    auto& director = engine::Director::getInstance();
    // There is no fixture here to restore the frame size, so the test does it itself.
    const engine::Size saved = director.getWinSize();
    for (const Case& c : cases) {
        director.setFrameSize(c.frame);
        // Created after the frame size is set, so the result is right whether the size class is
        // read at construction or at the call.
        FreshProfile profile;
        EXPECT_EQ(profile.atlasFileName("spine/fireball/", "fireball", c.fullScale), c.atlas);
    }
    director.setFrameSize(saved);
    // The flag picks the file type: true gives the compact .skel file, false the .json file. The
    // size class has no part in the name of a skeleton.
    EXPECT_EQ(KelvoDirector::skeletonFileName("spine/fireball/", "fireball", true),
              "spine/fireball/fireball.skel");
    EXPECT_EQ(KelvoDirector::skeletonFileName("spine/fireball_box/", "fireball_box", false),
              "spine/fireball_box/fireball_box.json");
}

TEST_F(SkeletonCacheTest, PathsResolveSizeClassFolderFirst) {
    // The same file exists in the root and in "HD", and the one in "HD" has to win. The atlas
    // below exists in the root only, so there the lookup falls back to it.
    write("spine/a/a.json", "{}");
    write("HD/spine/a/a.json", "{}");
    write("spine/b/0.5/b.atlas", "");
    EXPECT_EQ(profile.get_full_skeleton_path("spine/a/", "a", false), root_ + "HD/spine/a/a.json");
    EXPECT_EQ(profile.get_full_atlas_path("spine/b/", "b", true), root_ + "spine/b/0.5/b.atlas");
    EXPECT_EQ(profile.get_full_skeleton_path("spine/c/", "c", true), "spine/c/c.skel")
        << "a missing file keeps its name for the reader's message";
}

TEST_F(SkeletonCacheTest, PreloadedAnimationsShareDataAndReadNoFile) {
    writeFlame("spine/flame/", "flame");
    profile.preload_spine_json_data("spine/flame/", "flame", false, false);
    auto cached = profile.get_spine_data_from_cache("flame");
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->findAnimation("burn"));

    fs::remove_all(root_ + "spine"); // any read from now on would fail
    // The RefPtr holds a reference of its own, so the node stays alive until reset() even if the
    // pool is drained.
    engine::RefPtr<engine::SkeletonAnimation> a(
        profile.get_spine_skeleton_animation("spine/flame/", "flame", false, false, 1.0f));
    engine::RefPtr<engine::SkeletonAnimation> b(
        profile.get_spine_skeleton_animation("spine/flame/", "flame", false, false, 1.0f));
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->isEmpty());
    // Equal pointers, not just equal content: both nodes use the one object in the cache.
    EXPECT_EQ(a->getSkeletonData(), cached);
    EXPECT_EQ(b->getSkeletonData(), cached);
    EXPECT_TRUE(a->setAnimation(0, "burn", true));
    EXPECT_TRUE(logged.empty());

    // Drops the test's references and then the pool's, so that the nodes are gone when the cache
    // is looked at again.
    a.reset();
    b.reset();
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(profile.get_spine_data_from_cache("flame"), cached) << "nodes leave the cache intact";
}

TEST_F(SkeletonCacheTest, CompactSkeletonsAreReadWithTheCompactReader) {
    // Builds the skeleton from the JSON text and writes it out in the compact format, so both
    // formats describe the same bones and can be compared below.
    auto data = engine::SkeletonJson::readString(
        kFlameJson, engine::Atlas::createFromString(kFlameAtlas, "", "flame.atlas"), 1,
        "flame.json");
    ASSERT_TRUE(data);
    std::vector<uint8_t> bytes = engine::SkeletonBinary::write(*data);
    // Built from a pair of iterators because the bytes can contain zeros, at which a plain C
    // string would end.
    write("spine/fire/fire.skel", std::string(bytes.begin(), bytes.end()));
    write("spine/fire/0.5/fire.atlas", kFlameAtlas);
    profile.preload_spine_json_data("spine/fire/", "fire", true, true);
    auto cached = profile.get_spine_data_from_cache("fire");
    ASSERT_TRUE(cached) << "only the .skel file exists";
    EXPECT_EQ(cached->bones, data->bones);
    EXPECT_TRUE(cached->findAnimation("burn"));
}

TEST_F(SkeletonCacheTest, UncachedAnimationsAreReadEachTimeAndNotCached) {
    writeFlame("spine/box/", "box");
    engine::RefPtr<engine::SkeletonAnimation> a(
        profile.get_spine_skeleton_animation("spine/box/", "box", false, false));
    engine::RefPtr<engine::SkeletonAnimation> b(
        profile.get_spine_skeleton_animation("spine/box/", "box", false, false));
    ASSERT_FALSE(a->isEmpty());
    ASSERT_FALSE(b->isEmpty());
    // Without a preload, asking for an animation does not fill the cache, so a second request
    // reads the files again and gets separate data.
    EXPECT_NE(a->getSkeletonData(), b->getSkeletonData()) << "each node read its own files";
    EXPECT_EQ(profile.get_spine_data_from_cache("box"), nullptr);
}

// An entry is looked up by its name alone, without its folder. A second preload under a name that
// is already present leaves the first data in place, so nodes made before and after it share one
// skeleton.
TEST_F(SkeletonCacheTest, TheFirstEntryOfANameIsKept) {
    writeFlame("spine/flame/", "flame");
    profile.preload_spine_json_data("spine/flame/", "flame", false, false);
    auto first = profile.get_spine_data_from_cache("flame");
    ASSERT_TRUE(first);

    std::string bigger = kFlameJson;
    bigger.replace(bigger.find("\"width\": 8, \"height\": 8 }"), 26,
                   "\"width\": 99, \"height\": 99 }");
    writeFlame("spine/flame/", "flame", bigger);
    profile.preload_spine_json_data("spine/flame/", "flame", false, false);
    EXPECT_EQ(profile.get_spine_data_from_cache("flame"), first);
    EXPECT_FLOAT_EQ(first->bounds.size.width, 8);
}

TEST_F(SkeletonCacheTest, MissingFilesGiveEmptyNodes) {
    engine::RefPtr<engine::SkeletonAnimation> node(
        profile.get_spine_skeleton_animation("spine/none/", "none", true, true));
    // A failed read still gives a node, so callers have to ask isEmpty() and cannot rely on a null
    // check. Nothing is cached for the name either.
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isEmpty());
    EXPECT_EQ(profile.get_spine_data_from_cache("none"), nullptr);
}

// --- the screen flash ----------------------------------------------------------

constexpr float kStep = 1.0f / 128; // exact in binary, so elapsed time adds up exactly

// Runs one empty scene and moves the clock in exact steps, so the flash can be looked at between
// any two points of its timeline.
class ScreenFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize({540, 960});
        scene = engine::Scene::create();
        director.runWithScene(scene);
        // One pass with no time elapsed makes the new scene the running one, which the check below
        // confirms before a test depends on it.
        director.mainLoop(0);
        ASSERT_EQ(director.getRunningScene(), scene);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // Finds the flash by its layer, since flashScreen() does not return the node. Null means that
    // no flash is on the scene.
    engine::Node* flash() const {
        for (engine::Node* child : scene->getChildren()) {
            if (child->getLocalZOrder() == KelvoDirector::kFlashZOrder) {
                return child;
            }
        }
        return nullptr;
    }
    /// Advances the engine clock to `seconds` since the flash began.
    void runUntil(float seconds) {
        // Half a step of slack keeps a rounding error from adding a frame. For 0.0234375 the loop
        // runs three steps of 0.0078125 and stops.
        while (elapsed + kStep / 2 < seconds) {
            engine::Director::getInstance().mainLoop(kStep);
            elapsed += kStep;
        }
    }

    FreshProfile profile;
    engine::Scene* scene = nullptr;
    float elapsed = 0;
};

TEST_F(ScreenFlashTest, CoversTheSceneAndRunsItsTimeline) {
    int calls = 0;
    profile.flashScreen([&] { ++calls; });

    engine::Node* rect = flash();
    ASSERT_TRUE(rect);
    auto* sprite = dynamic_cast<engine::Sprite*>(rect);
    ASSERT_TRUE(sprite);
    // No texture is involved: the flash is a plain white rectangle and needs no picture file.
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(rect->getContentSize(), scene->getContentSize());
    EXPECT_EQ(rect->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->getColor(), engine::Color3B::white());
    // The flash starts at an opacity of 100 and not from 0, so it can be seen from its first
    // frame.
    EXPECT_EQ(rect->getOpacity(), 100);

    runUntil(0.0234375f); // past the 0.02 s fade in
    EXPECT_EQ(rect->getOpacity(), 255);
    // The fade out takes 0.4 s and is half done at about 0.32 s, so it starts near 0.12 s. This
    // reading falls just before that.
    runUntil(0.1171875f); // still holding
    EXPECT_EQ(rect->getOpacity(), 255);
    runUntil(0.3203125f); // half way through the 0.4 s fade out
    EXPECT_NEAR(rect->getOpacity(), 128, 4);
    runUntil(0.5078125f);
    // The timeline ends at about 0.12 + 0.4 = 0.52 s. At 0.508 s the flash is still there, and at
    // 0.531 s it has gone and the callback has run.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(flash());
    runUntil(0.53125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flash(), nullptr) << "the flash removes itself";
    // Runs on well past the end to show that the callback is not called a second time.
    runUntil(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenFlashTest, EmptyCallbackStillRunsTheWholeFlash) {
    // Calling an empty std::function throws, so the flash has to check for one and still remove
    // itself at the end.
    profile.flashScreen({});
    ASSERT_TRUE(flash());
    runUntil(0.53125f);
    EXPECT_EQ(flash(), nullptr);
}

TEST_F(ScreenFlashTest, WithoutASceneTheCallbackRunsAtOnce) {
    // The reset leaves no running scene to put a flash on. The callback then has to run within the
    // call itself, as no frame follows here, and a caller waiting for it would otherwise never go
    // on.
    engine::Director::getInstance().reset();
    int calls = 0;
    profile.flashScreen([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

} // namespace
