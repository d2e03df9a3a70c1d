// The powerups' finish as the game draws them, in seeded headless rounds
// at 720 x 1280 and 1440 x 2560 played by taps: the freeze frost and the
// numbers beneath it, the rings of light where a powerup is taken, the
// fireball's flame and trail, and the armed gun's fire. Each round is
// traced first to find the frames of its powerups, then played again to
// the same frames for the screenshots; the checks are measures at small
// regions, never whole-image hashes.
#include "FinishShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace finish_test;

struct Round {
    int width, height, seed;
};
void PrintTo(const Round& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " seed " << r.seed;
}

// Long enough for each seeded round below to take a freeze and a fireball
// and to reload the gun with the fire.
constexpr int kFrames = 16000;

class PowerupFinish : public ::testing::TestWithParam<Round> {
protected:
    void SetUp() override {
        const Round r = GetParam();
        layout_ = Layout::of(r.width, r.height);
        const auto dir = testFolder("trace");
        const std::string taps = writeTaps(dir, kFrames);
        ASSERT_TRUE(runGame(dir, run(kFrames, taps, {}, true)))
            << "the game failed; see " << (dir / "log.txt");
        events_ = readTrace(tracePath(dir));
        ASSERT_FALSE(events_.empty()) << "no trace";
    }

    GameRun run(int frames, const std::string& input, std::vector<int> shots, bool trace) const {
        GameRun run;
        run.width = GetParam().width, run.height = GetParam().height, run.seed = GetParam().seed;
        run.frames = frames, run.input = input, run.shots = std::move(shots), run.trace = trace;
        return run;
    }

    /// The first powerup of that type taken in the round.
    std::optional<TraceEvent> powerup(const std::string& type) const {
        return firstEvent(events_, "powerup",
                          [&](const TraceEvent& e) { return e.text("type") == type; });
    }

    /// Screenshots of the same round at the frames, played by the taps
    /// before frame `until` (the whole round's taps when 0).
    std::vector<PictureFile> shoot(const std::vector<int>& frames, int until = 0) const {
        const auto dir = testFolder("shots");
        const int last = *std::max_element(frames.begin(), frames.end());
        // A tap lifts a frame after it goes down, within the run.
        const std::string input = writeTaps(dir, until > 0 ? std::min(until, last) : last);
        std::vector<PictureFile> shots;
        if (!runGame(dir, run(last + 1, input, frames, false))) {
            ADD_FAILURE() << "the game failed; see " << (dir / "log.txt");
            return shots;
        }
        for (int frame : frames) {
            if (auto shot = loadShot(dir, frame)) {
                shots.push_back(std::move(*shot));
            } else {
                ADD_FAILURE() << "no screenshot of frame " << frame;
                return {};
            }
        }
        return shots;
    }

    /// The luminance of a tile's number: the darkest twentieth of the
    /// pixels inside its inner 70 % (about the core of the digits' strokes,
    /// whatever the digits, and steady when the tile moves a fraction of a
    /// pixel).
    static double inkLum(const PictureFile& p, const Tile& tile, int inset) {
        std::vector<double> values;
        for (int y = tile.t + inset; y <= tile.b - inset; ++y) {
            for (int x = tile.l + inset; x <= tile.r - inset; ++x) {
                values.push_back(lum(p.at(x, y)));
            }
        }
        const auto nth = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 20);
        std::nth_element(values.begin(), nth, values.end());
        return *nth;
    }

    /// The mean luminance along the four diagonals at distance d from
    /// (x, y), away from the axes where collect bursts fly.
    static double diagonalLum(const PictureFile& p, double x, double y, double d) {
        double sum = 0;
        int n = 0;
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                const int px = static_cast<int>(std::floor(x + sx * d / std::sqrt(2.0)));
                const int py = static_cast<int>(std::floor(y + sy * d / std::sqrt(2.0)));
                if (px >= 0 && py >= 0 && px < p.width() && py < p.height()) {
                    sum += lum(p.at(px, py)), ++n;
                }
            }
        }
        return n ? sum / n : 0;
    }

    /// The share of warm pixels in the ring from r0 to r1 around (x, y).
    static double warmShare(const PictureFile& p, double x, double y, double r0, double r1) {
        int warm = 0, all = 0;
        const int reach = static_cast<int>(std::ceil(r1));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const double d = std::hypot(dx, dy);
                const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                if (d < r0 || d > r1 || px < 0 || py < 0 || px >= p.width() || py >= p.height()) {
                    continue;
                }
                ++all;
                warm += isWarm(p.at(px, py)) ? 1 : 0;
            }
        }
        return all ? static_cast<double>(warm) / all : 0;
    }

    /// The share of pixels for which `in` holds in the rectangle of the
    /// gun's frame from (side0, up0) to (side1, up1), in holder widths
    /// across and heights up from its centre.
    double holderShare(const PictureFile& p, const GunPose& gun, double side0, double side1,
                       double up0, double up1, const std::function<bool(const Rgba&)>& in) const {
        const double w = layout_.holderWidth(), h = layout_.holderHeight();
        const int reach = static_cast<int>(std::ceil(std::hypot(w, h) * 1.5));
        int count = 0, all = 0;
        for (int y = static_cast<int>(gun.cy) - reach; y <= static_cast<int>(gun.cy) + reach; ++y) {
            for (int x = static_cast<int>(gun.cx) - reach; x <= static_cast<int>(gun.cx) + reach;
                 ++x) {
                if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) {
                    continue;
                }
                const double dx = x + 0.5 - gun.cx, dy = y + 0.5 - gun.cy;
                const double up = (dx * gun.upX + dy * gun.upY) / h;
                const double side = (dx * -gun.upY + dy * gun.upX) / w;
                if (side < side0 || side > side1 || up < up0 || up > up1) {
                    continue;
                }
                ++all;
                count += in(p.at(x, y)) ? 1 : 0;
            }
        }
        return all ? static_cast<double>(count) / all : 0;
    }

    Layout layout_;
    std::vector<TraceEvent> events_;
};

TEST_P(PowerupFinish, FreezeFrostLeavesTheNumbersTheirContrast) {
    // The same tiles just before the freeze and once its frost is up. The
    // tiles stand still meanwhile; hits go on, so the second picture is
    // taken when the last tick's pops have settled, and only two-digit
    // numbers are measured: a tick takes one off, which shifts a tile's
    // colour only a little and cannot break it in the few ticks between.
    // Every number keeps at least 80 % of the luminance contrast against
    // its tile that it had, under the icicles too, and the frost shows on
    // the field between the tiles.
    const auto freeze = powerup("freeze");
    ASSERT_TRUE(freeze) << "no freeze in " << kFrames << " frames";
    const auto tick = firstEvent(events_, "score",
                                 [&](const TraceEvent& e) { return e.frame >= freeze->frame - 8; });
    ASSERT_TRUE(tick) << "no hit tick";
    int settled = freeze->frame + 7; // the frost has faded in after 6 frames
    while ((settled - tick->frame) % 4 != 3) {
        ++settled; // pops last 3 frames from their tick; ticks come every 4
    }
    const auto shots = shoot({freeze->frame - 1, settled});
    ASSERT_EQ(shots.size(), 2u);
    const PictureFile &before = shots[0], &after = shots[1];

    const float overlayBottom = layout_.topWallRow + layout_.containerW * 1280.0f / 1536.0f;
    // The icicles hang 0.12 container widths from the top.
    const float icicles = layout_.topWallRow + layout_.containerW * 0.12f;
    int measured = 0, underIcicles = 0;
    for (const Tile& tile : squareTiles(before, layout_)) {
        if (!tile.hasInk || tile.centreY() < layout_.topWallRow || tile.centreY() > overlayBottom) {
            continue;
        }
        const int width = tile.r - tile.l + 1;
        if (tile.inkX1 - tile.inkX0 + 1 < 0.3 * width) {
            continue; // one digit: it may break meanwhile
        }
        const int inset = static_cast<int>(width * 0.15f);
        const Rgba fill = after.at(tile.l + inset, tile.t + inset);
        const double was = tile.fillLum - inkLum(before, tile, inset);
        const double ink = inkLum(after, tile, inset);
        const double is = lum(fill) - ink;
        EXPECT_GE(is, 0.8 * was) << "tile at " << tile.l << "," << tile.t << ": ink " << tile.inkLum
                                 << " -> " << ink << " on " << tile.fillLum << " -> " << lum(fill);
        ++measured;
        underIcicles += tile.centreY() < icicles ? 1 : 0;
    }
    ASSERT_GE(measured, 2) << "too few numbers under the frost";
    EXPECT_GE(underIcicles, 1) << "no number under the icicles";

    // The frost's top edge: the field's dark pixels there turn icy.
    int dark = 0, icy = 0;
    for (int y = static_cast<int>(layout_.topWallRow) + 1;
         y < static_cast<int>(layout_.topWallRow + layout_.containerW * 0.02f); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (lum(before.at(x, y)) <= 20) {
                ++dark;
                icy += lum(after.at(x, y)) >= 60 ? 1 : 0;
            }
        }
    }
    ASSERT_GT(dark, 0);
    EXPECT_GE(static_cast<double>(icy) / dark, 0.5) << icy << " of " << dark << " turned icy";
}

TEST_P(PowerupFinish, CollectRingsReadAsRingsOfLight) {
    // A sixth of a second after the freeze is taken its three rings have
    // grown to 1.2 to 1.5 ball widths: along the diagonals from where it
    // was, their bright cyan rims stand out of a dark middle (a lit face
    // would make them read as coins).
    const auto freeze = powerup("freeze");
    ASSERT_TRUE(freeze) << "no freeze in " << kFrames << " frames";
    const auto shots = shoot({freeze->frame + 10});
    ASSERT_EQ(shots.size(), 1u);
    const PictureFile& p = shots[0];
    const double x = freeze->number("x").value_or(-1);
    const double y = layout_.rowOf(static_cast<float>(freeze->number("y").value_or(-1)));
    const double bw = layout_.ballWidth;

    double ground = 0;
    for (double d = 1.3 * bw; d <= 1.5 * bw; d += 1) {
        ground = std::max(ground, diagonalLum(p, x, y, d));
    }
    double rim = 0, rimAt = 0;
    for (double d = 0.45 * bw; d <= 1.0 * bw; d += 1) {
        const double v = diagonalLum(p, x, y, d);
        if (v > rim) {
            rim = v, rimAt = d;
        }
    }
    double middle = rim;
    for (double d = 0.25 * bw; d <= 0.45 * bw; d += 1) {
        middle = std::min(middle, diagonalLum(p, x, y, d));
    }
    ASSERT_GE(rim - ground, 60) << "no rings around " << x << "," << y;
    const int sx = static_cast<int>(x + rimAt / std::sqrt(2.0));
    const int sy = static_cast<int>(y + rimAt / std::sqrt(2.0));
    const Rgba c = p.at(sx, sy);
    EXPECT_GE(c.g - c.r, 60) << "the rim is not cyan";
    EXPECT_GE(c.b - c.r, 60) << "the rim is not cyan";
    // The rings' middle (a lit face read as a coin at 0.65 of the rim).
    EXPECT_LE(middle - ground, 0.45 * (rim - ground))
        << "middle " << middle << ", rim " << rim << ", ground " << ground;
}

TEST_P(PowerupFinish, FireballBurnsInFireColours) {
    // The burning ball two frames before it comes down, where the field
    // around it is dark: it wears a flame that reaches well past its edge,
    // and its trail, between it and the first ball that follows it, is
    // the fire's orange, not a yellow that reads as olive on the dark
    // field.
    const auto fire = powerup("fireball");
    ASSERT_TRUE(fire) << "no fireball in " << kFrames << " frames";
    const auto landed = firstEvent(events_, "lead_landed",
                                   [&](const TraceEvent& e) { return e.frame > fire->frame; });
    ASSERT_TRUE(landed) << "the fireball never came down";
    const auto shots = shoot({landed->frame - 2});
    ASSERT_EQ(shots.size(), 1u);
    const PictureFile& p = shots[0];
    const double bw = layout_.ballWidth;

    // The balls: white discs about a ball wide, above the arc.
    auto white = [](const Rgba& c) { return std::min({c.r, c.g, c.b}) >= 215; };
    const int ballArea = static_cast<int>(0.3 * M_PI * bw * bw / 4);
    std::vector<Blob> balls;
    for (const Blob& b : findBlobs(p, white, 0, 0, p.width(), p.height(), ballArea)) {
        if (b.x1 - b.x0 + 1 < 1.4 * bw && b.y1 - b.y0 + 1 < 1.4 * bw &&
            !layout_.insideArc(static_cast<int>(b.cx), static_cast<int>(b.cy), 0)) {
            balls.push_back(b);
        }
    }
    ASSERT_GE(balls.size(), 2u) << "no volley";
    // The burning ball is the one by where it comes down; the first that
    // follows it is the ball nearest to it.
    const double lx = landed->number("x").value_or(-1);
    const double ly = layout_.rowOf(static_cast<float>(landed->number("y").value_or(-1)));
    auto nearest = [&](double x, double y, const Blob* other) {
        const Blob* best = nullptr;
        for (const Blob& b : balls) {
            if (&b != other && (!best || std::hypot(b.cx - x, b.cy - y) <
                                             std::hypot(best->cx - x, best->cy - y))) {
                best = &b;
            }
        }
        return best;
    };
    const Blob* lead = nearest(lx, ly, nullptr);
    ASSERT_LE(std::hypot(lead->cx - lx, lead->cy - ly), 2.5 * bw) << "no ball where it lands";
    const Blob* follower = nearest(lead->cx, lead->cy, lead);

    // The flame rings the ball (the thin rim it had covered 0.1 of this
    // ring) and reaches a ball width from its centre.
    const double flame = warmShare(p, lead->cx, lead->cy, 0.6 * bw, 0.95 * bw);
    EXPECT_GE(flame, 0.2) << "flame around the ball at " << lead->cx << "," << lead->cy;
    EXPECT_GE(warmShare(p, lead->cx, lead->cy, 0.8 * bw, 1.0 * bw), 0.05) << "the flame's reach";

    // The trail: tinted, translucent pixels on the line to the follower,
    // clear of the flame and of the follower.
    const double length = std::hypot(follower->cx - lead->cx, follower->cy - lead->cy);
    const double ux = (follower->cx - lead->cx) / length, uy = (follower->cy - lead->cy) / length;
    double sumR = 0, sumG = 0, sumB = 0;
    int trail = 0;
    for (double d = 1.1 * bw; d <= length - 0.7 * bw; d += 1) {
        const Rgba c =
            p.at(static_cast<int>(lead->cx + ux * d), static_cast<int>(lead->cy + uy * d));
        if (std::max({c.r, c.g, c.b}) >= 215 || c.r < 60 || c.r - c.b < 40) {
            continue; // a ball, a burst, the bare field
        }
        sumR += c.r, sumG += c.g, sumB += c.b, ++trail;
    }
    ASSERT_GE(trail, 8) << "no trail between the ball and its follower";
    // Yellow gave 1.0 here.
    EXPECT_LE(sumG / sumR, 0.8) << "trail " << sumR / trail << "," << sumG / trail << ","
                                << sumB / trail << " is not orange";
}

TEST_P(PowerupFinish, ArmedGunShowsItsFireInFront) {
    // The gun reloaded with the fire and not fired again: the fire box's
    // ball and glow lie over the holder's upper half (behind the holder
    // they were hidden there) and its flames rise above the muzzle, as it
    // bursts in and as it burns on.
    const auto reload =
        firstEvent(events_, "reloaded", [](const TraceEvent& e) { return e.isTrue("fireball"); });
    ASSERT_TRUE(reload) << "no reload with the fire in " << kFrames << " frames";
    const auto shots = shoot({reload->frame + 3, reload->frame + 30}, reload->frame + 1);
    ASSERT_EQ(shots.size(), 2u);
    // Fire over the grey: red well above blue (the gun's greys have none).
    auto fiery = [](const Rgba& c) { return c.r >= 120 && c.r - c.b >= 60; };
    for (const PictureFile& p : shots) {
        const auto gun = findGun(p, layout_);
        ASSERT_TRUE(gun) << "no gun";
        EXPECT_GE(holderShare(p, *gun, -0.5, 0.5, 0.0, 0.5, fiery), 0.25) << "fire over the holder";
        EXPECT_GE(holderShare(p, *gun, -0.6, 0.6, 0.5, 1.3, fiery), 0.2) << "fire above the muzzle";
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, PowerupFinish,
                         ::testing::Values(Round{720, 1280, 5}, Round{1440, 2560, 2}),
                         [](const auto& info) { return "W" + std::to_string(info.param.width); });

} // namespace
