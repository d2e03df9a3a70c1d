// The field's finish as the game draws it: screenshots of a seeded headless
// round at 720 x 1280 and 1440 x 2560, checked at small reference regions
// (colours at points, the bottom rows, the centre of each tile number's
// ink, the gun's bands, the share of smooth pixels along the gun's edges),
// never by whole-image hashes, so that a regression in finish fails here
// while gameplay may change around it.
#include "EdgeSmoothness.h"
#include "FinishShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace finish_test;

struct Frame {
    int width, height;
};
void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.width << "x" << f.height;
}

class FieldFinish : public ::testing::TestWithParam<Frame> {
protected:
    // One volley of the seeded round; the screenshot of frame 60.
    void SetUp() override {
        const Frame f = GetParam();
        layout_ = Layout::of(f.width, f.height);
        const auto dir = testFolder("run");
        GameRun run;
        run.width = f.width, run.height = f.height, run.seed = 7, run.frames = 61;
        run.input = std::string(PLINKZAR_SOURCE_DIR) + "/tests/hosts/finish.input";
        run.shots = {60};
        ASSERT_TRUE(runGame(dir, run)) << "the game failed; see " << (dir / "log.txt");
        shot_ = loadShot(dir, 60);
        ASSERT_TRUE(shot_) << "no screenshot";
    }

    std::optional<PictureFile> shot_;
    Layout layout_;
};

void expectColour(const Rgba& c, int r, int g, int b, const char* what, int tolerance = 0) {
    EXPECT_NEAR(c.r, r, tolerance) << what;
    EXPECT_NEAR(c.g, g, tolerance) << what;
    EXPECT_NEAR(c.b, b, tolerance) << what;
}

TEST_P(FieldFinish, ColoursAtReferencePoints) {
    const PictureFile& p = *shot_;
    int x = p.width() / 2;
    expectColour(p.at(p.width() / 10, p.height() / 2), 15, 15, 15, "play area");
    expectColour(p.at(x, p.height() - 2), 49, 50, 51, "floor");
    // The arc's lighter rim and darker middle, straight above the centre.
    const float arcY = layout_.arcY, arcRadius = layout_.arcRadius;
    expectColour(p.at(x, static_cast<int>(arcY - arcRadius * 0.98f)), 70, 71, 72, "rim");
    expectColour(p.at(x, static_cast<int>(arcY - arcRadius * 0.5f)), 49, 50, 51, "disc");
}

TEST_P(FieldFinish, FloorCoversTheBottomRows) {
    // No row of the arc's rim shows under the floor.
    const PictureFile& p = *shot_;
    for (int y = p.height() - 3; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Rgba c = p.at(x, y);
            ASSERT_TRUE(c.r == 49 && c.g == 50 && c.b == 51)
                << "row " << y << " column " << x << ": " << int(c.r) << "," << int(c.g) << ","
                << int(c.b);
        }
    }
}

TEST_P(FieldFinish, GunReadsAsAGun) {
    // The holder with a dark muzzle (and a darker bore, as wide as a ball,
    // in its middle) on the side away from the arc and a lighter breech at
    // its foot, sampled at points of the turned holder (in holder widths
    // across and heights up from its centre).
    const PictureFile& p = *shot_;
    const auto gun = findGun(p, layout_);
    ASSERT_TRUE(gun) << "no breech band on the gun";
    struct Point {
        double side, up;
        int r, g, b;
        const char* what;
    };
    const Point points[] = {
        {-0.38, 0.37, 70, 71, 72, "muzzle, left"},
        {0.38, 0.37, 70, 71, 72, "muzzle, right"},
        {0.0, 0.37, 49, 50, 51, "bore"},
        {-0.3, 0.0, 100, 100, 100, "body, left"},
        {0.3, 0.0, 100, 100, 100, "body, right"},
        {-0.35, -0.4, 120, 120, 120, "breech, left"},
        {0.35, -0.4, 120, 120, 120, "breech, right"},
    };
    for (const Point& point : points) {
        const auto [x, y] = gun->at(layout_, point.side, point.up);
        SCOPED_TRACE(std::string(point.what) + " at " + std::to_string(x) + "," +
                     std::to_string(y));
        expectColour(p.at(x, y), point.r, point.g, point.b, point.what, 3);
    }
}

TEST_P(FieldFinish, GunHolderEdgesAreSmooth) {
    // The gun's outline against the dark play area. Each pixel by the
    // outline is measured as the share it covers of the brightest gun pixel
    // within two pixels (the band it borders: muzzle, bore, body or
    // breech); a pixel with no dark pixel within two pixels is inside the
    // gun, so the bands' own borders do not count as edges.
    const PictureFile& p = *shot_;
    const auto gun = findGun(p, layout_);
    ASSERT_TRUE(gun) << "no gun";
    const int reach = static_cast<int>(std::ceil(
                          std::hypot(layout_.holderWidth(), layout_.holderHeight()) * 0.5)) +
                      3;
    const int x0 = std::max(0, static_cast<int>(gun->cx) - reach);
    const int y0 = std::max(0, static_cast<int>(gun->cy) - reach);
    const int x1 = std::min(p.width(), static_cast<int>(gun->cx) + reach + 1);
    const int y1 = std::min(p.height(), static_cast<int>(gun->cy) + reach + 1);
    constexpr double kGround = 15, kShape = 100;
    auto raw = [&](int x, int y) {
        // Pixels on or by the arc count as the play area: only edges
        // against the dark area are measured.
        return layout_.insideArc(x, y, 2.0f) ? kGround : lum(p.at(x, y));
    };
    auto level = [&](int x, int y) {
        const double l = raw(x, y);
        if (l <= kGround + 6) {
            return l;
        }
        bool groundNear = false;
        double local = l;
        for (int yy = std::max(y0, y - 2); yy <= std::min(y1 - 1, y + 2); ++yy) {
            for (int xx = std::max(x0, x - 2); xx <= std::min(x1 - 1, x + 2); ++xx) {
                const double v = raw(xx, yy);
                groundNear = groundNear || v <= kGround + 6;
                local = std::max(local, v);
            }
        }
        if (!groundNear) {
            return kShape;
        }
        return kGround + (kShape - kGround) * (l - kGround) / (local - kGround);
    };
    edge_test::EdgeCount edges = edge_test::countEdges(level, x0, y0, x1, y1, kShape, kGround);
    // A stair-stepped holder had no intermediate pixels at all.
    EXPECT_GE(edges.smoothShare(), 0.75)
        << edges.intermediate << " intermediate, " << edges.hardSteps << " hard steps";
}

TEST_P(FieldFinish, TileNumbersAreCentredOnTheirTiles) {
    const PictureFile& p = *shot_;
    int tiles = 0;
    double sumDx = 0, sumDy = 0;
    for (const Tile& tile : squareTiles(p, layout_)) {
        if (!tile.hasInk) {
            continue; // no number shown
        }
        double dx = (tile.inkX0 + tile.inkX1) * 0.5 - tile.centreX();
        double dy = (tile.inkY0 + tile.inkY1) * 0.5 - tile.centreY();
        // Each box is measured to the pixel: one pixel of slack per tile.
        EXPECT_LE(std::abs(dx), 1.0) << "tile at " << tile.l << "," << tile.t;
        EXPECT_LE(std::abs(dy), 1.0) << "tile at " << tile.l << "," << tile.t;
        sumDx += dx, sumDy += dy, ++tiles;
    }
    ASSERT_GE(tiles, 3) << "too few square tiles found";
    // On average the ink is centred to half a pixel (it sat 3.5 to 7 pixels
    // high before labels centred their ink).
    EXPECT_LE(std::abs(sumDx / tiles), 0.5);
    EXPECT_LE(std::abs(sumDy / tiles), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Frames, FieldFinish,
                         ::testing::Values(Frame{720, 1280}, Frame{1440, 2560}),
                         [](const auto& info) { return "W" + std::to_string(info.param.width); });

} // namespace
