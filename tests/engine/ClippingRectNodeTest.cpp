// Clipping to a rectangle: at fractional edges a pixel is drawn exactly when
// its centre lies inside the clip, and nested clips draw their overlap only.
#include "HeadlessEngine.h"

#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using Clipping = plinkzar_test::HeadlessEngine;

Sprite* cover(Color3B colour) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 200, 200)); // far larger than the frame
    s->setColor(colour);
    return s;
}

bool painted(SDL_Color c) {
    return c.r == 255 && c.g == 0 && c.b == 0;
}

TEST_F(Clipping, DrawsThePixelsWhoseCentresLieInsideAFractionalClip) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    ClippingRectNode* clip = ClippingRectNode::create(Rect(10.3f, 5.6f, 10.4f, 9.8f));
    clip->addChild(cover({255, 0, 0}));
    scene->addChild(clip);
    frames(1);

    // Columns 10 to 20 (centres 10.5 to 20.5 in 10.3 to 20.7), rows 6 to 14
    // (centres 6.5 to 14.5 in 5.6 to 15.4).
    for (int x = 8; x <= 22; ++x) {
        for (int y = 4; y <= 17; ++y) {
            bool inside = x >= 10 && x <= 20 && y >= 6 && y <= 14;
            EXPECT_EQ(painted(pixelAt(x, y)), inside) << x << "," << y;
        }
    }
}

TEST_F(Clipping, NestedClipsDrawTheirOverlap) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    ClippingRectNode* outer = ClippingRectNode::create(Rect(0, 0, 30, 30));
    ClippingRectNode* inner = ClippingRectNode::create(Rect(20, 20, 30, 30));
    inner->addChild(cover({255, 0, 0}));
    outer->addChild(inner);
    scene->addChild(outer);
    frames(1);

    EXPECT_TRUE(painted(pixelAt(25, 25)));
    EXPECT_FALSE(painted(pixelAt(19, 25)));
    EXPECT_FALSE(painted(pixelAt(30, 25)));
    EXPECT_FALSE(painted(pixelAt(25, 40)));
}

} // namespace
