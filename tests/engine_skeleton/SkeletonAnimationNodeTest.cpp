// The SkeletonAnimation node: shared data, files, bad files, time, drawing.
#include "SkeletonFixtures.h"

#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

using namespace engine;
using skeleton_test::LogLines;
using skeleton_test::TempDir;

namespace {

// Gives each test its own temp folder and offscreen renderer. The two paths stay empty until
// writeFiles is called, so tests that load from files must call it first.
class SkeletonNode : public skeleton_test::Offscreen {
protected:
    /// Writes the test skeleton (JSON and, when asked, a damaged copy), its
    /// atlas and a red page picture into the temp folder.
    void writeFiles() {
        // The atlas text names page.png and a page of 64×32, so the picture needs that name and
        // size and has to lie in the same folder as the atlas.
        ASSERT_TRUE(writePng(dir_.file("page.png"), 64, 32, {255, 0, 0, 255}));
        atlas_ = dir_.write("test.atlas", skeleton_test::kAtlas);
        json_ = dir_.write("test.json", skeleton_test::kSkeletonJson);
    }
    // Draws the node straight into a cleared target without a scene. The clearing matters when a
    // test draws twice: otherwise the earlier picture would still be there.
    void drawNode(Node* node) {
        clear();
        node->visit(*renderer_, AffineTransform::identity());
    }

    TempDir dir_;
    std::string atlas_;
    std::string json_;
};

TEST_F(SkeletonNode, NodesOverSharedDataLeaveItIntact) {
    auto data = skeleton_test::makeData();
    ASSERT_TRUE(data);
    // A full copy of the contents, to compare with after the nodes have played and gone.
    const SkeletonData before = *data;
    {
        RefPtr<SkeletonAnimation> a(SkeletonAnimation::createWithData(data));
        RefPtr<SkeletonAnimation> b(SkeletonAnimation::createWithData(data));
        // Lets go of the pool's references, so the two RefPtrs alone keep the nodes alive and both
        // die at the closing brace. The use count of 1 after it depends on that.
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
        EXPECT_EQ(data.use_count(), 1 + 2 * 2); // each node: itself and its pose
        a->setAnimation(0, "spin", true);
        b->setAnimation(0, "move", false);
        a->advance(0.4f);
        // Two seconds take the one-shot past its end at 1 s, so holding the last frame is covered
        // as well.
        b->advance(2);
    }
    EXPECT_EQ(data.use_count(), 1);
    EXPECT_TRUE(data->sameContent(before));
    // The data still builds working nodes.
    RefPtr<SkeletonAnimation> c(SkeletonAnimation::createWithData(data));
    EXPECT_TRUE(c->setAnimation(0, "move", true));
    c->advance(0.5f);
    // Bone 1 is the arm: its setup x of 10 plus half of the 100 units that "move" covers in 1 s.
    EXPECT_NEAR(c->getSkeleton()->getBones()[1].x, 60, 1e-3);
}

TEST_F(SkeletonNode, PlaysOnItsScheduleWithItsTimeScale) {
    auto& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    // This turn of the loop comes before the node exists, so it adds nothing to the track time
    // checked below.
    director.mainLoop(1 / 60.0f);
    auto* node = SkeletonAnimation::createWithData(skeleton_test::makeData());
    scene->addChild(node);
    // Clearing and advancing with no animation set must leave the node able to play afterwards.
    node->clearTracks();
    node->advance(0);
    node->setTimeScale(2);
    node->setAnimation(0, "move", true);
    for (int i = 0; i < 15; ++i) {
        director.mainLoop(1 / 60.0f);
    }
    ASSERT_TRUE(node->getCurrent(0));
    EXPECT_NEAR(node->getCurrent(0)->time, 0.5f, 1e-4); // 0.25 s at twice the speed
    node->advance(0.1f);
    // A direct advance is scaled too: 0.5 + 0.1 × 2 = 0.7.
    EXPECT_NEAR(node->getCurrent(0)->time, 0.7f, 1e-4);
    node->setTimeScale(0);
    director.mainLoop(1 / 60.0f);
    EXPECT_NEAR(node->getCurrent(0)->time, 0.7f, 1e-4);
}

TEST_F(SkeletonNode, GeometryPutsTheSkeletonOriginAtThePosition) {
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(skeleton_test::makeData()));
    // The size comes from what is shown, not from the 40×20 in the JSON. The box spans x -10 to 10
    // and y -5 to 5; the dot, centred at 20 + 1 and 4 wide, reaches x 23. That makes 23 + 10 = 33
    // by 10.
    EXPECT_NEAR(node->getContentSize().width, 33, 1e-4);
    EXPECT_NEAR(node->getContentSize().height, 10, 1e-4);
    node->setPosition(32, 48);
    // The anchor point marks the skeleton's origin inside the content box, so in world space it
    // must land on the node's position.
    Vec2 origin = node->convertToWorldSpace(node->getAnchorPointInPoints());
    EXPECT_NEAR(origin.x, 32, 1e-4);
    EXPECT_NEAR(origin.y, 48, 1e-4);
}

TEST_F(SkeletonNode, DrawsItsRegionsFromFiles) {
    writeFiles();
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithFile(json_, atlas_));
    ASSERT_FALSE(node->isEmpty());
    node->setPosition(32, 48);
    drawNode(node.get());
    // The 20×10 box around the origin, in the red of its page.
    SDL_Color inside = pixelAt(32, 48);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 50);
    // The box covers x 22 to 42 and y 43 to 53, so this point lies just above it and the next one
    // between the box and the dot.
    EXPECT_LT(pixelAt(32, 55).r, 50);
    EXPECT_LT(pixelAt(45, 48).r, 50);
    // The tip's dot, drawn additively at hand (20, 0) + (1, 2).
    EXPECT_GT(pixelAt(53, 50).r, 200);
    // Invisible at opacity 0.
    node->setOpacity(0);
    drawNode(node.get());
    EXPECT_LT(pixelAt(32, 48).r, 50);
}

TEST_F(SkeletonNode, BadFilesGiveOneLineAndANodeThatDrawsNothing) {
    writeFiles();
    const std::string damaged = dir_.write("damaged.json", R"({"bones": [{"name": "a")");
    const std::string damagedSkel = dir_.write("damaged.skel", "PZSK\x01\x02");
    // The region starts at 9,9 on a page of only 4×4.
    const std::string badAtlas = dir_.write("bad.atlas", "page.png\nsize: 4,4\nr\n  xy: 9,9\n");
    const struct {
        std::string skeleton, atlas, reason;
    } cases[] = {
        {dir_.file("missing.json"), atlas_, "not found"},
        {json_, dir_.file("missing.atlas"), "not found"},
        {damaged, atlas_, "not JSON"},
        {damagedSkel, atlas_, "damaged"},
        {json_, badAtlas, "outside its page"},
    };
    for (const auto& c : cases) {
        // Capturing starts before the node is created and lasts through all the calls below, so
        // the single line allowed is the one from loading.
        LogLines log;
        RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithFile(c.skeleton, c.atlas));
        // A failed load still returns a node, so callers can place and draw it without a null
        // check.
        ASSERT_TRUE(node) << c.skeleton;
        EXPECT_TRUE(node->isEmpty());
        // An empty node refuses animations silently, unlike a loaded one asked for an unknown
        // name, which logs each time.
        EXPECT_FALSE(node->setAnimation(0, "move", true));
        EXPECT_FALSE(node->addAnimation(0, "move", true, 0));
        node->clearTracks();
        node->advance(1);
        node->setPosition(32, 48);
        drawNode(node.get());
        EXPECT_LT(pixelAt(32, 48).r, 50);
        ASSERT_EQ(log.lines.size(), 1u) << c.skeleton << " " << c.atlas;
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

TEST_F(SkeletonNode, UnknownAnimationIsLoggedAndChangesNothing) {
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(skeleton_test::makeData()));
    node->setAnimation(0, "move", true);
    LogLines log;
    EXPECT_FALSE(node->setAnimation(0, "dance", true));
    EXPECT_FALSE(node->addAnimation(0, "dance", true, 0));
    // One line for each of the two refused calls.
    EXPECT_EQ(log.lines.size(), 2u);
    ASSERT_TRUE(node->getCurrent(0));
    EXPECT_EQ(node->getCurrent(0)->animation->name, "move");
}

} // namespace
