// The node tree: transforms between spaces, drawing order, what cascades
// to children and what does not, and ownership through the tree.
#include "HeadlessEngine.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using plinkzar_test::HeadlessEngine;

namespace {
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
} // namespace

using SceneGraph = HeadlessEngine;

TEST_F(SceneGraph, ConvertsBetweenSpacesWithAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90); // clockwise: the child's +y points to the world's +x
    parent->addChild(child);

    // The anchor (5, 10) sits on the child's position.
    expectNear(child->convertToWorldSpace(Vec2(5, 10)), Vec2(120, 50));
    // One point up in the child is one point right in the parent (scaled by 2).
    expectNear(child->convertToWorldSpace(Vec2(5, 11)), Vec2(122, 50));
    expectNear(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(120, 48));
    expectNear(child->convertToNodeSpace(Vec2(122, 50)), Vec2(5, 11));
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 10, 1e-3f);
    EXPECT_NEAR(box.midX(), 10, 1e-3f);
}

TEST_F(SceneGraph, ChildrenDrawByZOrderThenArrival) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, -1);
    scene->addChild(c, 2);
    uint64_t counter = 0;
    scene->assignDrawOrder(counter);
    // b (z -1) is drawn before the scene itself, then a and c in order of arrival.
    EXPECT_LT(b->getDrawOrder(), scene->getDrawOrder());
    EXPECT_LT(scene->getDrawOrder(), a->getDrawOrder());
    EXPECT_LT(a->getDrawOrder(), c->getDrawOrder());
    a->setLocalZOrder(3);
    scene->assignDrawOrder(counter);
    EXPECT_GT(a->getDrawOrder(), c->getDrawOrder());
}

TEST_F(SceneGraph, OpacityAndColourDoNotCascadeButVisibilityDoes) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Sprite* parent = Sprite::create(); // untextured: a plain rectangle
    parent->setTextureRect(Rect(0, 0, 32, 32));
    parent->setPosition(16, 16);
    parent->setOpacity(0);
    parent->setColor({255, 0, 0});
    Sprite* child = Sprite::create();
    child->setTextureRect(Rect(0, 0, 8, 8));
    child->setPosition(16, 16);
    child->setColor({0, 255, 0});
    parent->addChild(child);
    scene->addChild(parent);

    SDL_Color inside = pixelAt(16, 16);
    EXPECT_EQ(inside.g, 255) << "a child of a transparent parent still shows";
    EXPECT_EQ(inside.r, 0) << "the parent's colour is not inherited";
    SDL_Color outside = pixelAt(2, 2);
    EXPECT_EQ(outside.r, 0) << "the transparent parent draws nothing";

    parent->setVisible(false);
    EXPECT_EQ(pixelAt(16, 16).g, 0) << "an invisible parent hides its children";
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(SceneGraph, ParentOwnsChildrenAndRemovalStopsTheirWork) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Node* child = Node::create();
    child->retain(); // watch it past its removal
    scene->addChild(child);
    frames(1); // the autorelease pool lets go; the parent keeps it
    EXPECT_EQ(child->getReferenceCount(), 2u);
    EXPECT_TRUE(child->isRunning());
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0, "tick");
    frames(2);
    EXPECT_EQ(calls, 2);
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getReferenceCount(), 1u);
    frames(2);
    EXPECT_EQ(calls, 2) << "cleanup unschedules";
    child->release();
}

TEST_F(SceneGraph, ANodeMadeWhereAFreedOneWasHasANewSerial) {
    // Code that remembers a node without keeping it alive (the autoplayer's
    // "this screen I have seen") must not take a new node at a freed one's
    // address for the old one.
    std::vector<uint64_t> serials;
    std::vector<const void*> addresses;
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::create();
        serials.push_back(node->getSerial());
        addresses.push_back(node);
        frames(1); // the pool frees it; the next one may take its place
    }
    for (size_t i = 1; i < serials.size(); ++i) {
        EXPECT_GT(serials[i], serials[i - 1])
            << "at " << i << ", address " << (addresses[i] == addresses[i - 1] ? "reused" : "new");
    }
}

TEST_F(SceneGraph, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    Sprite* a = Sprite::create("no/such/picture.png");
    Sprite* b = Sprite::create("no/such/picture.png");
    engine::setLogSink(nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no/such/picture.png"), std::string::npos);
}

namespace {
// A 16 x 8 picture (or another height, or shown at another content scale):
// left half red, right half green.
Texture2D* twoColourTexture(int height = 8, float contentScale = 1.0f) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 16; ++x) {
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                x < 8 ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                      : SDL_MapRGBA(s->format, 0, 255, 0, 255);
        }
    }
    Texture2D* t = Texture2D::createWithSurface(s, contentScale);
    SDL_FreeSurface(s);
    return t;
}
} // namespace

TEST_F(SceneGraph, TexturedSpritesFollowFlipScaleAndClockwiseRotation) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Sprite* s = Sprite::createWithTexture(twoColourTexture());
    s->setScale(2.0f); // 32 x 16 on screen
    s->setPosition(32, 48);
    scene->addChild(s);

    EXPECT_EQ(pixelAt(22, 48).r, 255) << "left half red";
    EXPECT_EQ(pixelAt(42, 48).g, 255) << "right half green";

    s->setFlippedX(true);
    EXPECT_EQ(pixelAt(22, 48).g, 255) << "flipped: left half green";
    s->setFlippedX(false);

    s->setRotation(90); // clockwise: the left half goes up
    EXPECT_EQ(pixelAt(32, 60).r, 255);
    EXPECT_EQ(pixelAt(32, 36).g, 255);

    s->setRotation(0);
    s->setScale(-2.0f, 2.0f); // a negative scale mirrors like a flip
    EXPECT_EQ(pixelAt(22, 48).g, 255);
}

TEST_F(SceneGraph, RadialProgressDrawsTheSweptPartOfItsPicture) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    // Square, as rings are, so the hand's rays meet the corners; at a
    // content size (12.7 points) where they land a rounding error outside
    // the picture.
    const float side = 12.7f;
    ProgressTimer* ring =
        ProgressTimer::create(Sprite::createWithTexture(twoColourTexture(16, 16.0f / side)));
    ring->setScale(32.0f / side); // 32 x 32 on screen
    ring->setPosition(32, 48);
    scene->addChild(ring);

    // A full turn samples the picture up to its very edges.
    ring->setPercentage(100);
    EXPECT_EQ(pixelAt(20, 36).r, 255) << "lower left red";
    EXPECT_EQ(pixelAt(44, 60).g, 255) << "upper right green";

    // A quarter from twelve o'clock: clockwise the upper right, reversed the
    // upper left.
    ring->setPercentage(25);
    EXPECT_EQ(pixelAt(44, 60).g, 255);
    EXPECT_EQ(pixelAt(20, 60).r, 0);
    ring->setReverseDirection(true);
    EXPECT_EQ(pixelAt(20, 60).r, 255);
    EXPECT_EQ(pixelAt(44, 60).g, 0);
}
