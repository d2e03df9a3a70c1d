// Untextured rectangles as drawn on a small frame: no row lost under a
// fractional edge, rotated edges smooth, the rectangle's colour and size
// kept.
#include "EdgeSmoothness.h"
#include "HeadlessEngine.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class UntexturedEdges : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        width_ = 64;
        height_ = 48;
        HeadlessEngine::SetUp();
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    Sprite* rectangle(Size size, Color3B color, Vec2 position, int z) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(Vec2(), size));
        s->setColor(color);
        s->setPosition(position);
        scene_->addChild(s, z);
        return s;
    }
    double lum(int x, int y) const {
        SDL_Color c = pixel(x, y);
        return edge_test::luminance(c.r, c.g, c.b);
    }
    Scene* scene_ = nullptr;
};

class FloorHeights : public UntexturedEdges, public ::testing::WithParamInterface<float> {};

// A floor from the bottom of the frame up to a fractional height, over a
// light disc that reaches below the frame (as the arc's rim does): every
// row of the floor is the floor's colour, down to the bottom row.
TEST_P(FloorHeights, FloorCoversTheBottomRowWhateverItsHeight) {
    const float h = GetParam();
    rectangle(Size(40, 40), {200, 200, 200}, Vec2(32, h), 0); // the disc below
    rectangle(Size(64, h), {49, 50, 51}, Vec2(32, h / 2), 1); // the floor
    drawFrame();
    const int top = static_cast<int>(std::lround(h)); // first row above the floor
    for (int y = 0; y < top; ++y) {
        for (int x = 0; x < 64; ++x) {
            SDL_Color c = pixel(x, y);
            ASSERT_EQ(c.r, 49) << "row " << y << " column " << x;
        }
    }
    EXPECT_EQ(pixel(32, top).r, 200) << "the row above the floor shows the disc";
}

// 127.44 / 10 and 254.88 / 20: the arc's height at 720 and 1440 wide, scaled
// to this frame; and heights that fall on and between whole pixels.
INSTANTIATE_TEST_SUITE_P(Heights, FloorHeights,
                         ::testing::Values(12.744f, 12.744f * 2 / 3, 6.0f, 9.6f, 4.2f));

TEST_F(UntexturedEdges, RotatedRectangleHasSmoothEdgesAndKeepsColourAndSize) {
    // A holder-like grey rectangle on the dark play area, turned 17 degrees.
    rectangle(Size(64, 48), {15, 15, 15}, Vec2(32, 24), 0);
    Sprite* holder = rectangle(Size(30, 14.8f), {100, 100, 100}, Vec2(31.3f, 23.6f), 1);
    holder->setRotation(17);
    drawFrame();
    edge_test::EdgeCount edges =
        edge_test::countEdges([this](int x, int y) { return lum(x, y); }, 0, 0, 64, 48, 100, 15);
    EXPECT_GE(edges.smoothShare(), 0.8)
        << edges.intermediate << " intermediate, " << edges.hardSteps << " hard steps";
    EXPECT_NEAR(edges.area, 30 * 14.8, 30 * 14.8 * 0.03);
    SDL_Color middle = pixel(31, 23);
    EXPECT_EQ(middle.r, 100);
    EXPECT_EQ(middle.g, 100);
    EXPECT_EQ(middle.b, 100);

    // Turned by a multiple of 90 degrees it is a box again, drawn crisp.
    holder->setRotation(90);
    drawFrame();
    edges =
        edge_test::countEdges([this](int x, int y) { return lum(x, y); }, 0, 0, 64, 48, 100, 15);
    EXPECT_EQ(edges.intermediate, 0);
}

TEST_F(UntexturedEdges, BoxesSharingAFractionalEdgeMeetWithoutASeam) {
    // The play area and the floor share their sides at x = 8.375 and
    // 55.625: blending both partly covered edge columns would leave a
    // darker line there.
    rectangle(Size(64, 48), {49, 50, 51}, Vec2(32, 24), 0);
    rectangle(Size(47.25f, 48), {15, 15, 15}, Vec2(32, 24), 1);
    rectangle(Size(47.25f, 12.744f), {49, 50, 51}, Vec2(32, 6.372f), 2);
    drawFrame();
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(pixel(x, y).r, 49) << "row " << y << " column " << x;
        }
    }
}

} // namespace
