/*
 * Runs the game headless through a shell command and measures the pictures and trace it leaves in
 * a folder. runGame has to come first, since loadShot and readTrace read files it had written
 * under names both sides build the same way. Layout::of turns a frame size into the lengths that
 * findGun, squareTiles and GunPose::at scale by, so the same checks work at different resolutions.
 * findGun rests on the flood fill in findBlobs, while squareTiles walks bright rows and columns
 * itself. Things not found come back as an empty optional or list, so the calling test must assert
 * on them.
 */
#include "FinishShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace finish_test {

namespace fs = std::filesystem;

// The weights add up to 1, so a grey keeps its own value: 100,100,100 gives about 100. Thresholds
// on the result can therefore be read as grey levels from 0 to 255.
double lum(const Rgba& c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

Layout Layout::of(int width, int height) {
    Layout l;
    l.width = width;
    l.height = height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The container is the largest box of about 9:16 that fits the frame. 720 x 1280 is limited by
    // width (720 * 1.77 = 1274.4, which fits in 1280), giving 720 x 1274.4; 1000 x 1000 is limited
    // by height, giving 562.5 x 1000.
    l.containerW = w * 1.77f <= h ? w : 0.5625f * h;
    l.containerH = w * 1.77f <= h ? w * 1.77f : h;
    l.arcX = w * 0.5f;
    // Measured up from the bottom of the frame, not of the container: at 720 x 1280 this is 1280 -
    // 127.44 = 1152.56, with a radius of 162.
    l.arcY = h - l.containerH * 0.1f;
    l.arcRadius = l.containerW * 0.45f * 0.5f;
    l.ballWidth = l.containerW * 0.04f;
    l.topWallRow = h * 0.08f;
    return l;
}

// Tests the pixel's centre, hence the 0.5. A positive margin widens the disc, which lets a caller
// take in the blended pixels just outside the rim.
bool Layout::insideArc(int x, int y, float margin) const {
    const float dx = static_cast<float>(x) + 0.5f - arcX;
    const float dy = static_cast<float>(y) + 0.5f - arcY;
    return std::sqrt(dx * dx + dy * dy) < arcRadius + margin;
}

// Must be called while a test is running, because current_test_info() is null otherwise. A
// parameterised name such as "GunReadsAsAGun/W720" becomes "GunReadsAsAGun_W720", so each frame
// size gets its own folder and the slash adds no extra level.
fs::path testFolder(const std::string& suffix) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : test) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return fs::path(PLINKZAR_BINARY_DIR) / "tests" / "hosts" / "finish" / (test + "_" + suffix);
}

fs::path tracePath(const fs::path& dir) {
    return dir / "trace.jsonl";
}

bool runGame(const fs::path& dir, const GameRun& run) {
    std::error_code ignored;
    const fs::path input = run.input.empty() ? fs::path() : fs::absolute(run.input);
    // Data from an earlier run would carry over into this one, so it is removed first. The error
    // code keeps a failed removal from throwing.
    fs::remove_all(dir / "data", ignored);
    // This also creates dir itself, which the shell needs before it can open log.txt for the
    // redirection.
    fs::create_directories(dir / "data");
    std::string command = std::string("'") + PLINKZAR_EXE + "' --dev --headless --frames " +
                          std::to_string(run.frames) + " --seed " + std::to_string(run.seed) +
                          " --size " + std::to_string(run.width) + "x" +
                          std::to_string(run.height) + " --data-dir '" + (dir / "data").string() +
                          "'";
    if (!run.input.empty()) {
        command += " --input '" + input.string() + "'";
    }
    if (run.trace) {
        command += " --trace '" + tracePath(dir).string() + "'";
    }
    for (int frame : run.shots) {
        // The shell joins the bare frame number and the quoted path into one argument, as in
        // 60:'dir/60.png'. loadShot builds the same file name from the frame number.
        command += " --screenshot " + std::to_string(frame) + ":'" +
                   (dir / (std::to_string(frame) + ".png")).string() + "'";
    }
    // The order matters: stderr is sent to where stdout already points, so both end up in the log.
    command += " > '" + (dir / "log.txt").string() + "' 2>&1";
    return std::system(command.c_str()) == 0;
}

std::optional<PictureFile> loadShot(const fs::path& dir, int frame) {
    return PictureFile::load((dir / (std::to_string(frame) + ".png")).string());
}

// until is exclusive: 34 writes taps at frames 30 and 32, and 30 or less writes only the heading
// line.
std::string writeTaps(const fs::path& dir, int until) {
    fs::create_directories(dir);
    const fs::path path = dir / "taps.input";
    std::ofstream out(path);
    out << "# The gun fires as soon as it is ready.\n";
    for (int frame = 30; frame < until; frame += 2) {
        out << frame << " tap 0.5 0.5\n";
    }
    return path.string();
}

namespace {

// The raw text of a field's value: what follows "key": up to the next
// comma or closing brace (strings keep their quotes).
std::optional<std::string> rawField(const std::string& line, const std::string& key) {
    // The quotes and colon are part of the search, so key "x" does not match inside "max". There
    // must be no space between the key's closing quote and the colon, and the first match in the
    // line wins.
    const std::string marker = "\"" + key + "\":";
    const size_t at = line.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const size_t start = at + marker.size();
    size_t end = start;
    // A string is read up to its closing quote, so commas and braces inside it do not cut it
    // short. A string that is never closed counts as no value.
    if (end < line.size() && line[end] == '"') {
        end = line.find('"', end + 1);
        return end == std::string::npos ? std::nullopt
                                        : std::optional(line.substr(start, end + 1 - start));
    }
    while (end < line.size() && line[end] != ',' && line[end] != '}') {
        ++end;
    }
    return line.substr(start, end - start);
}

} // namespace

std::optional<double> TraceEvent::number(const std::string& key) const {
    const auto raw = rawField(line, key);
    if (!raw || raw->empty() || (*raw)[0] == '"') {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(raw->c_str(), &end);
    // When strtod converts nothing, as with true or null, end stays at the start and the field
    // counts as having no number.
    return end == raw->c_str() ? std::nullopt : std::optional(value);
}

// An absent field and a false one give the same answer. A quoted "true" does not count, because
// rawField keeps the quotes.
bool TraceEvent::isTrue(const std::string& key) const {
    const auto raw = rawField(line, key);
    return raw && *raw == "true";
}

std::optional<std::string> TraceEvent::text(const std::string& key) const {
    const auto raw = rawField(line, key);
    if (!raw || raw->size() < 2 || (*raw)[0] != '"') {
        return std::nullopt;
    }
    // Strips only the outer quotes; escape sequences stay as written in the trace.
    return raw->substr(1, raw->size() - 2);
}

// Each line becomes an event, even one without the expected fields, which gets frame -1 and an
// empty name. A file that cannot be opened gives an empty list.
std::vector<TraceEvent> readTrace(const fs::path& path) {
    std::vector<TraceEvent> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        TraceEvent e;
        e.line = line;
        e.frame = static_cast<int>(e.number("frame").value_or(-1));
        e.event = e.text("event").value_or("");
        events.push_back(std::move(e));
    }
    return events;
}

// The events are searched in the order given, and an empty accept lets any event of that name
// through.
std::optional<TraceEvent> firstEvent(const std::vector<TraceEvent>& events, const std::string& name,
                                     const std::function<bool(const TraceEvent&)>& accept) {
    for (const TraceEvent& e : events) {
        if (e.event == name && (!accept || accept(e))) {
            return e;
        }
    }
    return std::nullopt;
}

// Flood fill over pixels joined by their sides, not corners. The rectangle excludes x1 and y1 and
// is clipped to the picture, while a blob's own bounds include their last pixel. Centres are means
// of pixel indices: columns 10 and 11 give 10.5.
std::vector<Blob> findBlobs(const PictureFile& p, const std::function<bool(const Rgba&)>& in,
                            int x0, int y0, int x1, int y1, int minCount) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(p.width(), x1), y1 = std::min(p.height(), y1);
    std::vector<Blob> blobs;
    if (x1 <= x0 || y1 <= y0) {
        return blobs;
    }
    const int w = x1 - x0;
    std::vector<char> seen(static_cast<size_t>(w) * (y1 - y0), 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(y - y0) * w + (x - x0); };
    std::vector<std::pair<int, int>> stack;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[index(x, y)] || !in(p.at(x, y))) {
                continue;
            }
            Blob blob{0, 0, 0, x, y, x, y};
            double sx = 0, sy = 0;
            seen[index(x, y)] = 1;
            stack.push_back({x, y});
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++blob.count;
                sx += cx, sy += cy;
                blob.x0 = std::min(blob.x0, cx), blob.x1 = std::max(blob.x1, cx);
                blob.y0 = std::min(blob.y0, cy), blob.y1 = std::max(blob.y1, cy);
                const int nx[] = {cx - 1, cx + 1, cx, cx};
                const int ny[] = {cy, cy, cy - 1, cy + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < x0 || nx[k] >= x1 || ny[k] < y0 || ny[k] >= y1 ||
                        seen[index(nx[k], ny[k])] || !in(p.at(nx[k], ny[k]))) {
                        continue;
                    }
                    // Marked when pushed rather than when popped, so a pixel reachable from two
                    // neighbours is stacked and counted once.
                    seen[index(nx[k], ny[k])] = 1;
                    stack.push_back({nx[k], ny[k]});
                }
            }
            if (blob.count >= minCount) {
                blob.cx = sx / blob.count;
                blob.cy = sy / blob.count;
                blobs.push_back(blob);
            }
        }
    }
    // Largest first, which findGun relies on when it takes the front blob.
    std::sort(blobs.begin(), blobs.end(),
              [](const Blob& a, const Blob& b) { return a.count > b.count; });
    return blobs;
}

std::vector<Tile> squareTiles(const PictureFile& p, const Layout& layout) {
    // The expected tile side: at a container width of 720 it is 720 / 7 * 0.9, about 92.6 pixels.
    const float cell = layout.containerW / 7.0f * 0.9f;
    std::vector<Tile> tiles;
    std::vector<std::array<int, 4>> seen;
    auto bright = [&](int x, int y) { return lum(p.at(x, y)) > 60; };
    auto inside = [](const std::array<int, 4>& box, int x, int y) {
        return x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3];
    };
    for (int y = 2; y < p.height() / 2; y += 7) {
        for (int x = 2; x < p.width() - 2; x += 7) {
            if (!bright(x, y) || std::any_of(seen.begin(), seen.end(),
                                             [&](const auto& box) { return inside(box, x, y); })) {
                continue;
            }
            // The scan meets a tile within its top few rows, where no ink
            // is: walk along that row, then down a column by its left edge.
            int l = x, r = x, t = y, b = y;
            while (l > 0 && bright(l - 1, y))
                --l;
            while (r < p.width() - 1 && bright(r + 1, y))
                ++r;
            // A few pixels in from the left edge, clear of its blended border and of the number in
            // the middle; min keeps it within a narrow shape.
            const int side = std::min(l + 3, r);
            while (t > 0 && bright(side, t - 1))
                --t;
            while (b < p.height() - 1 && bright(side, b + 1))
                ++b;
            const int mx = (l + r) / 2, my = (t + b) / 2;
            const bool again = std::any_of(seen.begin(), seen.end(),
                                           [&](const auto& box) { return inside(box, mx, my); });
            // Rejected shapes are recorded too, so later scan points inside them are skipped
            // instead of walked again.
            seen.push_back({l, t, r, b});
            if (again) {
                continue;
            }
            const float w = static_cast<float>(r - l + 1), h = static_cast<float>(b - t + 1);
            const int inset = static_cast<int>(w * 0.15f);
            // With a cell of 92.6 the width may be off by just under 13.9 pixels and the height
            // may differ from the width by just under 9.3. The four inset points must be bright as
            // well, which rules out shapes that do not fill their box's corners.
            const bool square = std::abs(w - cell) < cell * 0.15f &&
                                std::abs(h - w) < cell * 0.1f && bright(l + inset, t + inset) &&
                                bright(r - inset, t + inset) && bright(l + inset, b - inset) &&
                                bright(r - inset, b - inset);
            if (!square || t == 0) {
                continue; // cut by the top of the frame, a triangle or a pickup
            }
            Tile tile;
            tile.l = l, tile.t = t, tile.r = r, tile.b = b;
            tile.fill = p.at(l + inset, t + inset);
            tile.fillLum = lum(tile.fill);
            // The ink box starts inside out, so the first ink pixel sets all four sides. If none
            // is found, inkX1 stays left of inkX0 and hasInk comes out false.
            tile.inkX0 = r, tile.inkY0 = b, tile.inkX1 = l, tile.inkY1 = t;
            tile.inkLum = tile.fillLum;
            for (int yy = t + inset; yy <= b - inset; ++yy) {
                for (int xx = l + inset; xx <= r - inset; ++xx) {
                    const double v = lum(p.at(xx, yy));
                    // Ink is anything darker than half the tile's own fill, so the test adapts to
                    // the tile's colour: a fill of 200 takes values below 100.
                    if (v < tile.fillLum * 0.5) {
                        tile.inkX0 = std::min(tile.inkX0, xx),
                        tile.inkX1 = std::max(tile.inkX1, xx);
                        tile.inkY0 = std::min(tile.inkY0, yy),
                        tile.inkY1 = std::max(tile.inkY1, yy);
                    }
                    tile.inkLum = std::min(tile.inkLum, v);
                }
            }
            tile.hasInk = tile.inkX1 >= tile.inkX0;
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// With up = (0, -1), a gun pointing straight up, right is (1, 0), and a positive up moves towards
// smaller rows. The result is the pixel containing the point and is not clipped to the picture.
std::pair<int, int> GunPose::at(const Layout& layout, double side, double up) const {
    // The holder's right is its up turned a quarter clockwise on screen.
    const double rightX = -upY, rightY = upX;
    const double x = cx + rightX * side * layout.holderWidth() + upX * up * layout.holderHeight();
    const double y = cy + rightY * side * layout.holderWidth() + upY * up * layout.holderHeight();
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Finds the breech by its grey, 116 to 124 in each channel, in the lower half of the picture, and
// takes the gun to point along the line from the arc's centre through the breech.
std::optional<GunPose> findGun(const PictureFile& p, const Layout& layout) {
    auto breech = [](const Rgba& c) {
        return std::abs(c.r - 120) <= 4 && std::abs(c.g - 120) <= 4 && std::abs(c.b - 120) <= 4;
    };
    const auto blobs = findBlobs(p, breech, 0, p.height() / 2, p.width(), p.height(),
                                 static_cast<int>(layout.holderWidth() * layout.ballWidth * 0.05f));
    if (blobs.empty()) {
        return std::nullopt;
    }
    const Blob& b = blobs.front();
    GunPose pose;
    // Adding 0.5 turns a mean of pixel indices into a position measured from the picture's edge,
    // as arcX and arcY are. A breech 30 right of and 40 above the arc's centre gives length 50 and
    // up = (0.6, -0.8).
    const double dx = b.cx + 0.5 - layout.arcX, dy = b.cy + 0.5 - layout.arcY;
    const double length = std::hypot(dx, dy);
    if (length <= 0) {
        return std::nullopt;
    }
    pose.upX = dx / length, pose.upY = dy / length;
    // The breech's middle is 0.4 holder heights below the holder's centre.
    pose.cx = b.cx + 0.5 + pose.upX * 0.4 * layout.holderHeight();
    pose.cy = b.cy + 0.5 + pose.upY * 0.4 * layout.holderHeight();
    pose.breechPixels = b.count;
    return pose;
}

// Red must lead blue by 90 and green by 15: 200,150,60 passes, while the yellower 200,190,60 fails
// on green.
bool isWarm(const Rgba& c) {
    return c.r >= 150 && c.r - c.b >= 90 && c.g + 15 <= c.r;
}

} // namespace finish_test
