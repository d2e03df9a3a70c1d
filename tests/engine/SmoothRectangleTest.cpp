// How untextured rectangles are cut into pixels: boxes along the grid snap
// to whole pixels without losing a row, rotated ones get a rim that fades
// over one pixel centred on the true edge.
#include "engine/render/SmoothRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace engine;

namespace {

struct SnapCase {
    const char* name;
    float a, b;        // one axis of the box, y down
    int start, length; // the pixel run drawn
    float coverage;
};
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class SnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, BoxLandsOnTheNearestPixelEdges) {
    const SnapCase& c = GetParam();
    // The same along both axes.
    SmoothRectangle::Cell cell = SmoothRectangle::snap(c.a, c.a, c.b, c.b);
    EXPECT_EQ(cell.x, c.start);
    EXPECT_EQ(cell.y, c.start);
    EXPECT_EQ(cell.w, c.length);
    EXPECT_EQ(cell.h, c.length);
    EXPECT_NEAR(cell.coverage, c.coverage * c.coverage, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Edges, SnapTest,
                         ::testing::Values(
                             // A floor 127.44 high at the bottom of a 1280 frame (y down): its
                             // bottom row, 1279, is drawn; SDL alone drew rows 1152 to 1278.
                             SnapCase{"FractionalTopKeepsTheBottomRow", 1152.56f, 1280.0f, 1153,
                                      127, 1.0f},
                             SnapCase{"FractionalBothEnds", 2.8f, 1277.2f, 3, 1274, 1.0f},
                             SnapCase{"FloatNoiseOnAWholePixel", 3.0f, 1279.99998f, 3, 1277, 1.0f},
                             SnapCase{"WholePixelsStayPut", 10.0f, 20.0f, 10, 10, 1.0f},
                             SnapCase{"ThinnerThanHalfAPixelFades", 10.6f, 10.9f, 10, 1, 0.3f},
                             SnapCase{"EmptyDrawsNothing", 5.0f, 5.0f, 0, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapTest, RectanglesSharingAnEdgeMeetWithoutGapOrOverlap) {
    for (float edge : {84.375f, 84.5f, 84.625f, 995.625f}) {
        SmoothRectangle::Cell left = SmoothRectangle::snap(10.3f, 0, edge, 4);
        SmoothRectangle::Cell right = SmoothRectangle::snap(edge, 0, edge + 50.7f, 4);
        EXPECT_EQ(left.x + left.w, right.x) << edge;
    }
}

TEST(SmoothRectangle, OnlyBoxesAlongTheAxesAreSnapped) {
    auto corners = [](float degrees, bool mirrored, Vec2 out[4]) {
        float r = degrees * 3.14159265f / 180.0f;
        Vec2 u(std::cos(r) * 40, std::sin(r) * 40);
        Vec2 v(-std::sin(r) * 20, std::cos(r) * 20);
        if (mirrored) {
            u = -u;
        }
        Vec2 o(100.3f, 50.7f);
        out[0] = o;
        out[1] = o + u;
        out[2] = o + v;
        out[3] = o + u + v;
    };
    Vec2 c[4];
    for (float d : {0.0f, 90.0f, 180.0f, 270.0f}) {
        corners(d, false, c);
        EXPECT_TRUE(SmoothRectangle::isAxisAligned(c)) << d;
        corners(d, true, c);
        EXPECT_TRUE(SmoothRectangle::isAxisAligned(c)) << d << " mirrored";
    }
    for (float d : {0.5f, 17.0f, 45.0f, 181.0f}) {
        corners(d, false, c);
        EXPECT_FALSE(SmoothRectangle::isAxisAligned(c)) << d;
    }
}

// Signed distance of p from the line through a and b.
float distanceFromLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = (b - a).normalized();
    Vec2 q = p - a;
    return q.x * d.y - q.y * d.x;
}

TEST(SmoothRectangle, RimRunsHalfAPixelEitherSideOfEveryEdge) {
    // A 40 x 20 rectangle turned by 17 degrees.
    float r = 17.0f * 3.14159265f / 180.0f;
    Vec2 u(std::cos(r) * 40, std::sin(r) * 40);
    Vec2 v(-std::sin(r) * 20, std::cos(r) * 20);
    Vec2 o(30.25f, 12.5f);
    Vec2 c[4] = {o, o + u, o + v, o + u + v};
    SmoothRectangle::Mesh mesh;
    ASSERT_TRUE(SmoothRectangle::meshFor(c, 0.5f, mesh));
    EXPECT_FLOAT_EQ(mesh.innerAlpha, 1.0f);
    // Edges as (from, to) corner pairs, and the corners on each one.
    const int edges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (const auto& e : edges) {
        Vec2 a = c[e[0]], b = c[e[1]];
        for (int corner : e) {
            float inner = distanceFromLine(mesh.positions[corner], a, b);
            float outer = distanceFromLine(mesh.positions[corner + 4], a, b);
            EXPECT_NEAR(std::abs(inner), 0.5f, 1e-3f);
            EXPECT_NEAR(std::abs(outer), 0.5f, 1e-3f);
            EXPECT_LT(inner * outer, 0.0f) << "inner and outer lie on either side";
        }
    }
}

TEST(SmoothRectangle, SliversFadeAndDegenerateShapesAreRefused) {
    float r = 30.0f * 3.14159265f / 180.0f;
    Vec2 u(std::cos(r) * 40, std::sin(r) * 40);
    Vec2 v(-std::sin(r) * 0.4f, std::cos(r) * 0.4f); // 0.4 px thin
    Vec2 o(10, 10);
    Vec2 thin[4] = {o, o + u, o + v, o + u + v};
    SmoothRectangle::Mesh mesh;
    ASSERT_TRUE(SmoothRectangle::meshFor(thin, 0.5f, mesh));
    EXPECT_NEAR(mesh.innerAlpha, 0.4f, 1e-3f);

    Vec2 flat[4] = {o, o + u, o, o + u};
    EXPECT_FALSE(SmoothRectangle::meshFor(flat, 0.5f, mesh));
}

} // namespace
