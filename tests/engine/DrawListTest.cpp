// The flat draw list the Director draws from draws exactly what a recursive
// visit of the same tree draws, frame after frame, while the tree is moved,
// recoloured, reordered, hidden, pruned and grown between frames: a list
// or a cached transform, quad or texture mod left stale shows as a pixel
// that differs.
#include "HeadlessEngine.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class DrawListTest : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        texture_.reset(Texture2D::createWithSurface(s, 1.0f));
        SDL_FreeSurface(s);

        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        layer_ = Layer::create();
        scene_->addChild(layer_);
        // Two pictures of one texture in different colours, overlapping,
        // one with a child drawn below it and one above.
        a_ = picture({255, 0, 0}, {20, 30}, 1);
        b_ = picture({0, 0, 255}, {30, 36}, 2);
        below_ = plain({0, 255, 0}, {4, 4}, -1);
        a_->addChild(below_, -1);
        above_ = plain({255, 255, 0}, {12, 4}, 1);
        a_->addChild(above_, 1);
        clip_ = ClippingRectNode::create(Rect(0, 60, 40, 20));
        clipped_ = plain({255, 0, 255}, {20, 70}, 0);
        clipped_->setTextureRect(Rect(0, 0, 60, 40));
        clip_->addChild(clipped_);
        layer_->addChild(clip_, 3);
        hidden_ = plain({0, 255, 255}, {40, 20}, 4);
        hidden_->setVisible(false);
        frames(1);
    }

    Sprite* picture(Color3B colour, Vec2 at, int z) {
        Sprite* s = Sprite::createWithTexture(texture_.get());
        s->setScale(2.0f);
        s->setColor(colour);
        s->setPosition(at);
        layer_->addChild(s, z);
        return s;
    }
    Sprite* plain(Color3B colour, Vec2 at, int z) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, 10, 10));
        s->setColor(colour);
        s->setPosition(at);
        if (z >= 3) {
            layer_->addChild(s, z);
        }
        return s;
    }

    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->h * surface_->pitch / 4};
    }
    // The frame the Director draws (from its draw list), and the one a
    // recursive visit of the same scene draws.
    std::vector<Uint32> listed() {
        drawFrame();
        return pixels();
    }
    std::vector<Uint32> visited() {
        renderer_->clear({0, 0, 0, 255});
        scene_->visit(*renderer_, AffineTransform::identity());
        SDL_RenderFlush(sdl_);
        return pixels();
    }

public: // the changes below reach into the tree
    RefPtr<Texture2D> texture_;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    Sprite *a_ = nullptr, *b_ = nullptr, *below_ = nullptr, *above_ = nullptr;
    ClippingRectNode* clip_ = nullptr;
    Sprite *clipped_ = nullptr, *hidden_ = nullptr;
};

struct Change {
    std::string name;
    std::function<void(DrawListTest&)> apply;
};

class DrawListChanges : public DrawListTest, public ::testing::WithParamInterface<Change> {};

TEST_P(DrawListChanges, DrawsWhatAVisitDrawsBeforeAndAfterTheChange) {
    // Two frames before (the second from everything cached), two after.
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2) {
            GetParam().apply(*this);
        }
        const std::vector<Uint32> fromList = listed();
        const std::vector<Uint32> fromVisit = visited();
        ASSERT_EQ(fromList.size(), fromVisit.size());
        EXPECT_TRUE(fromList == fromVisit) << "frame " << frame;
        // And the list again after a visit (caches the visit touched).
        EXPECT_TRUE(listed() == fromVisit) << "frame " << frame << ", listed again";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tree, DrawListChanges,
    ::testing::Values(
        Change{"Nothing", [](DrawListTest&) {}},
        Change{"ParentMoves", [](DrawListTest& t) { t.a_->setPosition(26, 40); }},
        Change{"ChildTurns", [](DrawListTest& t) { t.above_->setRotation(30); }},
        Change{"LayerScales", [](DrawListTest& t) { t.layer_->setScale(0.75f); }},
        Change{"SharedTextureRecoloured", [](DrawListTest& t) { t.b_->setColor({255, 0, 0}); }},
        Change{"Fades", [](DrawListTest& t) { t.b_->setOpacity(100); }},
        Change{"ZOrderSwaps", [](DrawListTest& t) { t.a_->setLocalZOrder(5); }},
        Change{"ChildGoesOnTop", [](DrawListTest& t) { t.below_->setLocalZOrder(2); }},
        Change{"Hides", [](DrawListTest& t) { t.a_->setVisible(false); }},
        Change{"Shows", [](DrawListTest& t) { t.hidden_->setVisible(true); }},
        Change{"Removed", [](DrawListTest& t) { t.a_->removeFromParent(); }},
        Change{"Added", [](DrawListTest& t) {
            Sprite* s = Sprite::create();
            s->setTextureRect(Rect(0, 0, 16, 16));
            s->setPosition(30, 30);
            t.b_->addChild(s);
        }},
        Change{"Reparented", [](DrawListTest& t) {
            Sprite* child = t.above_;
            child->retain();
            child->removeFromParent();
            t.clipped_->addChild(child);
            child->release();
        }},
        Change{"ClipMoves", [](DrawListTest& t) { t.clip_->setPosition(10, -20); }},
        Change{"ResizedAndFlipped", [](DrawListTest& t) {
            t.b_->setTextureRect(Rect(0, 0, 4, 8));
            t.b_->setFlippedX(true);
        }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });
// clang-format on

TEST_F(DrawListTest, WalksTheListItWasGivenEvenWhenTheRootChanges) {
    DrawList list;
    renderer_->clear({0, 0, 0, 255});
    list.draw(scene_, *renderer_, AffineTransform::identity());
    SDL_RenderFlush(sdl_);
    const std::vector<Uint32> whole = pixels();
    EXPECT_TRUE(whole == visited());

    // Another root: only its subtree is drawn.
    renderer_->clear({0, 0, 0, 255});
    list.draw(b_, *renderer_, AffineTransform::identity());
    SDL_RenderFlush(sdl_);
    const std::vector<Uint32> justB = pixels();
    renderer_->clear({0, 0, 0, 255});
    b_->visit(*renderer_, AffineTransform::identity());
    SDL_RenderFlush(sdl_);
    EXPECT_TRUE(justB == pixels());
    EXPECT_FALSE(justB == whole);

    // No root draws nothing.
    list.draw(nullptr, *renderer_, AffineTransform::identity());
}

TEST_F(DrawListTest, TreeGenerationMovesWithStructureNotWithGeometry) {
    uint64_t g = Node::getTreeGeneration();
    a_->setPosition(1, 2);
    a_->setRotation(10);
    a_->setColor({1, 2, 3});
    a_->setVisible(true);  // unchanged
    a_->setLocalZOrder(1); // unchanged
    EXPECT_EQ(Node::getTreeGeneration(), g);
    a_->setLocalZOrder(7);
    EXPECT_NE(Node::getTreeGeneration(), g);
    g = Node::getTreeGeneration();
    b_->setVisible(false);
    EXPECT_NE(Node::getTreeGeneration(), g);
    g = Node::getTreeGeneration();
    b_->removeFromParent();
    EXPECT_NE(Node::getTreeGeneration(), g);
}

} // namespace
