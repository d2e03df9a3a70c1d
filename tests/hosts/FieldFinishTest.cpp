// The field's finish as the game draws it: screenshots of a seeded headless
// round at 720 x 1280 and 1440 x 2560, checked at small reference regions
// (colours at points, the bottom rows, the centre of each tile number's
// ink, the share of smooth pixels along the gun holder's edges), never by
// whole-image hashes, so that a regression in finish fails here while
// gameplay may change around it.
#include "../assets/PictureFile.h"
#include "EdgeSmoothness.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using assets_test::PictureFile;
using assets_test::Rgba;

struct Frame {
    int width, height;
};
void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.width << "x" << f.height;
}

double lum(const Rgba& c) {
    return edge_test::luminance(c.r, c.g, c.b);
}

class FieldFinish : public ::testing::TestWithParam<Frame> {
protected:
    // The field's layout for this frame: the 9:16 container and the arc.
    void SetUp() override {
        const Frame f = GetParam();
        float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
        containerW_ = w * 1.77f <= h ? w : 0.5625f * h;
        containerH_ = w * 1.77f <= h ? w * 1.77f : h;
        arcX_ = w * 0.5f;
        arcY_ = h - containerH_ * 0.1f; // in picture rows, from the top
        arcRadius_ = containerW_ * 0.45f * 0.5f;
        shot_ = run(f);
        ASSERT_TRUE(shot_) << "no screenshot";
    }

    // Runs the game headless with the seed and the input, in a folder of
    // its own, and reads the screenshot of frame 60.
    static std::optional<PictureFile> run(const Frame& f) {
        namespace fs = std::filesystem;
        std::string size = std::to_string(f.width) + "x" + std::to_string(f.height);
        // A folder per test: CTest runs the cases side by side.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : test) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        fs::path dir = fs::path(PLINKZAR_BINARY_DIR) / "tests" / "hosts" / "finish" / test;
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::string shot = (dir / "60.png").string();
        std::string command =
            std::string("'") + PLINKZAR_EXE + "' --dev --headless --frames 61 --seed 7 --size " +
            size + " --input '" + PLINKZAR_SOURCE_DIR + "/tests/hosts/finish.input' --data-dir '" +
            (dir / "data").string() + "' --screenshot 60:'" + shot + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            return std::nullopt;
        }
        return PictureFile::load(shot);
    }

    bool insideArc(int x, int y, float margin) const {
        float dx = static_cast<float>(x) + 0.5f - arcX_;
        float dy = static_cast<float>(y) + 0.5f - arcY_;
        return std::sqrt(dx * dx + dy * dy) < arcRadius_ + margin;
    }

    std::optional<PictureFile> shot_;
    float containerW_ = 0, containerH_ = 0, arcX_ = 0, arcY_ = 0, arcRadius_ = 0;
};

void expectColour(const Rgba& c, int r, int g, int b, const char* what) {
    EXPECT_EQ(c.r, r) << what;
    EXPECT_EQ(c.g, g) << what;
    EXPECT_EQ(c.b, b) << what;
}

TEST_P(FieldFinish, ColoursAtReferencePoints) {
    const PictureFile& p = *shot_;
    int x = p.width() / 2;
    expectColour(p.at(p.width() / 10, p.height() / 2), 15, 15, 15, "play area");
    expectColour(p.at(x, p.height() - 2), 49, 50, 51, "floor");
    // The arc's lighter rim and darker middle, straight above the centre.
    expectColour(p.at(x, static_cast<int>(arcY_ - arcRadius_ * 0.98f)), 70, 71, 72, "rim");
    expectColour(p.at(x, static_cast<int>(arcY_ - arcRadius_ * 0.5f)), 49, 50, 51, "disc");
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

TEST_P(FieldFinish, GunHolderEdgesAreSmooth) {
    // The holder is the only (100, 100, 100) thing on the field; its box,
    // with a margin, minus the arc it stands on, holds its edges against
    // the dark play area.
    const PictureFile& p = *shot_;
    int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
    for (int y = p.height() / 2; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Rgba c = p.at(x, y);
            if (c.r == 100 && c.g == 100 && c.b == 100) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    ASSERT_GE(x1, x0) << "no gun holder";
    const int m = 3;
    auto level = [&](int x, int y) {
        // Pixels on or by the arc count as the play area: only edges against
        // the dark area are measured.
        return insideArc(x, y, 2.0f) ? 15.0 : lum(p.at(x, y));
    };
    edge_test::EdgeCount edges = edge_test::countEdges(
        level, std::max(0, x0 - m), std::max(0, y0 - m), std::min(p.width(), x1 + m + 1),
        std::min(p.height(), y1 + m + 1), 100, 15);
    // A stair-stepped holder had no intermediate pixels at all.
    EXPECT_GE(edges.smoothShare(), 0.75)
        << edges.intermediate << " intermediate, " << edges.hardSteps << " hard steps";
}

TEST_P(FieldFinish, TileNumbersAreCentredOnTheirTiles) {
    // Square tiles are found by their flat fill: a bright square about a
    // cell wide whose four inner corners are filled (a triangle misses one,
    // a pickup is smaller). Their number's ink is the pixels darker than
    // half the fill.
    const PictureFile& p = *shot_;
    const float cell = containerW_ / 7.0f * 0.9f;
    std::vector<std::array<int, 4>> seen;
    int tiles = 0;
    double sumDx = 0, sumDy = 0;
    auto bright = [&](int x, int y) { return lum(p.at(x, y)) > 60; };
    for (int y = 2; y < p.height() / 2; y += 7) {
        for (int x = 2; x < p.width() - 2; x += 7) {
            if (!bright(x, y)) {
                continue;
            }
            bool known = false;
            for (const auto& b : seen) {
                known = known || (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]);
            }
            if (known) {
                continue;
            }
            // The scan meets a tile within its top few rows, where no ink
            // is: walk along that row, then down a column by its left edge.
            int l = x, r = x, t = y, b = y;
            while (l > 0 && bright(l - 1, y))
                --l;
            while (r < p.width() - 1 && bright(r + 1, y))
                ++r;
            const int side = std::min(l + 3, r);
            while (t > 0 && bright(side, t - 1))
                --t;
            while (b < p.height() - 1 && bright(side, b + 1))
                ++b;
            const int mx = (l + r) / 2, my = (t + b) / 2;
            bool again = false;
            for (const auto& box : seen) {
                again = again || (mx >= box[0] && mx <= box[2] && my >= box[1] && my <= box[3]);
            }
            seen.push_back({l, t, r, b});
            if (again) {
                continue;
            }
            float w = static_cast<float>(r - l + 1), h = static_cast<float>(b - t + 1);
            int inset = static_cast<int>(w * 0.15f);
            bool square = std::abs(w - cell) < cell * 0.15f && std::abs(h - w) < cell * 0.1f &&
                          bright(l + inset, t + inset) && bright(r - inset, t + inset) &&
                          bright(l + inset, b - inset) && bright(r - inset, b - inset);
            if (!square || t == 0) {
                continue; // cut by the top of the frame, a triangle or a pickup
            }
            double fill = lum(p.at(l + inset, t + inset));
            int ix0 = r, iy0 = b, ix1 = l, iy1 = t;
            for (int yy = t + inset; yy <= b - inset; ++yy) {
                for (int xx = l + inset; xx <= r - inset; ++xx) {
                    if (lum(p.at(xx, yy)) < fill * 0.5) {
                        ix0 = std::min(ix0, xx), ix1 = std::max(ix1, xx);
                        iy0 = std::min(iy0, yy), iy1 = std::max(iy1, yy);
                    }
                }
            }
            if (ix1 < ix0) {
                continue; // no number shown
            }
            double dx = (ix0 + ix1) * 0.5 - (l + r) * 0.5;
            double dy = (iy0 + iy1) * 0.5 - (t + b) * 0.5;
            // Each box is measured to the pixel: one pixel of slack per tile.
            EXPECT_LE(std::abs(dx), 1.0) << "tile at " << l << "," << t;
            EXPECT_LE(std::abs(dy), 1.0) << "tile at " << l << "," << t;
            sumDx += dx, sumDy += dy, ++tiles;
        }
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
