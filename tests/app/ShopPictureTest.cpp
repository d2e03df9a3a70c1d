// The shop as drawn, checked at reference points on a phone and a large
// phone: the gold lines, the green edge of the selected skin, a locked
// skin's padlock, the last row cut off exactly at the lower line, and the
// rubber band opening a gap under the upper line while the grid is pulled
// past its top.
#include "ShopFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

constexpr engine::Color3B kBackground{15, 15, 15};
constexpr engine::Color3B kLineGold{252, 178, 43};
constexpr engine::Color3B kSelectedGreen{65, 251, 48};
constexpr engine::Color3B kPadlock{94, 94, 94};
// The plain frame's fill, and the band behind the grid (its grey at
// opacity 100 over the background).
constexpr engine::Color3B kFrameFill{32, 33, 34};
constexpr engine::Color3B kBand{28, 29, 29};

class ShopPictureTest : public ShopFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        width_ = GetParam().width;
        height_ = GetParam().height;
        ShopFixture::SetUp();
        open();
        W = static_cast<float>(width_);
        H = static_cast<float>(height_);
        side = shop_->getCollectionView()->getContentSize().width / 3;
    }

    /// The drawn pixel at a point is within a few steps of colour c.
    void expectColour(const char* what, engine::Vec2 p, engine::Color3B c, int tolerance = 12) {
        const SDL_Color got = pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(std::abs(got.r - c.r) <= tolerance && std::abs(got.g - c.g) <= tolerance &&
                    std::abs(got.b - c.b) <= tolerance)
            << what << " at (" << p.x << ", " << p.y << "): " << int(got.r) << "," << int(got.g)
            << "," << int(got.b) << " instead of " << int(c.r) << "," << int(c.g) << ","
            << int(c.b);
    }
    /// A point of a cell, in fractions of the cell's side from its centre.
    engine::Vec2 inCell(int id, float fx, float fy) {
        const engine::Vec2 centre = onScreen(cell(id));
        return {centre.x + fx * side, centre.y + fy * side};
    }

    float W = 0, H = 0, side = 0;
};

TEST_P(ShopPictureTest, LinesFramesAndTheClippedLastRow) {
    drawFrame();
    expectColour("upper line", {0.5f * W, 0.8f * H}, kLineGold);
    expectColour("lower line", {0.3f * W, 0.115f * H}, kLineGold);
    // The selected frame's edge, left of the white ball's cell.
    expectColour("selected edge", inCell(2000, -0.4287f, 0), kSelectedGreen, 24);
    expectColour("padlock", inCell(2001, -0.083f, -0.024f), kPadlock);
    expectColour("locked tile", inCell(2001, 0.3f, 0.3f), {18, 18, 19});

    // The last row hangs below the lower line: drawn above it, not below.
    const engine::Vec2 lastRow = onScreen(cell(2012));
    const float lineTop = 0.115f * H + heightOnScreen(shop_->getLowerLine()) / 2;
    ASSERT_LT(lastRow.y - 0.45f * side, lineTop - 6) << "the row reaches below the line";
    expectColour("last row inside", {lastRow.x, lineTop + 4}, kFrameFill);
    expectColour("last row cut off", {lastRow.x, 0.115f * H - 6}, kBackground, 3);
}

TEST_P(ShopPictureTest, PulledPastItsTopTheGridOpensAGapUnderTheLine) {
    // A point inside the first row's frames, fixed on the screen.
    const engine::Vec2 frameTop = inCell(2003, 0, 0.4f);
    const float restY = onScreen(cell(2003)).y;
    drawFrame();
    expectColour("at rest", frameTop, kFrameFill);

    const engine::Vec2 start = onScreen(shop_->getCollectionView());
    const float pull = 0.4f * H;
    down(start.x, start.y);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        move(start.x, start.y - pull * static_cast<float>(i) / 10);
        frames(1);
    }
    drawFrame();
    // The band gives way to a fraction of the pull only.
    const float moved = restY - onScreen(cell(2003)).y;
    EXPECT_GT(moved, 0.1f * pull);
    EXPECT_LT(moved, 0.5f * pull);
    expectColour("stretched: the band above the first row", frameTop, kBand, 6);

    up(start.x, start.y - pull);
    seconds(2.0f);
    EXPECT_FLOAT_EQ(onScreen(cell(2003)).y, restY);
    drawFrame();
    expectColour("sprung back", frameTop, kFrameFill);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopPictureTest,
                         ::testing::Values(Screen{"phone_540x960", 540, 960},
                                           Screen{"phone_1080x1920", 1080, 1920}),
                         screenName);

} // namespace
