// Headless runs of the game for the finish screenshots, and what the finish
// tests look for in their pictures: the field's layout in picture pixels,
// the trace of a run, connected blobs of a colour, the square tiles with
// their numbers' ink, and the gun found by the lighter breech at its foot.
//
// Pictures are read rows from the top; positions here are in picture pixels
// (x to the right, y down) unless they come from the trace, which gives
// world points (y up).
#pragma once

#include "../assets/PictureFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace finish_test {

using assets_test::PictureFile;
using assets_test::Rgba;

/// Luminance of a pixel (Rec. 601 weights), 0 to 255.
double lum(const Rgba& c);

/// The field's layout for a frame, in picture pixels.
struct Layout {
    int width = 0, height = 0;
    float containerW = 0, containerH = 0;
    float arcX = 0, arcY = 0, arcRadius = 0; // the arc's centre (row from the top) and radius
    float ballWidth = 0;
    float topWallRow = 0; // where the freeze overlay hangs from

    static Layout of(int width, int height);
    float holderWidth() const { return ballWidth * 2.025f; }
    float holderHeight() const { return ballWidth; }
    /// Row of a world point's y (points, y up).
    float rowOf(float worldY) const { return static_cast<float>(height) - worldY; }
    bool insideArc(int x, int y, float margin) const;
};

/// One headless run of the development scene (the field alone).
struct GameRun {
    int width = 720, height = 1280;
    int seed = 7;
    int frames = 61;
    std::string input;      // path of an input script, or empty
    std::vector<int> shots; // frames to screenshot
    bool trace = false;
};

/// A fresh folder for the running test (CTest runs cases side by side),
/// with a suffix for each of its runs.
std::filesystem::path testFolder(const std::string& suffix);
/// Runs the game in dir (emptied first); false when it fails.
bool runGame(const std::filesystem::path& dir, const GameRun& run);
std::optional<PictureFile> loadShot(const std::filesystem::path& dir, int frame);
std::filesystem::path tracePath(const std::filesystem::path& dir);

/// Writes dir/taps.input: a tap in the middle of the frame every second
/// frame from frame 30 to before `until`, so that the gun fires as soon as
/// it is ready (a touch while a volley is out does nothing).
std::string writeTaps(const std::filesystem::path& dir, int until);

/// One line of a trace: its frame and event, and its fields read on demand.
struct TraceEvent {
    int frame = -1;
    std::string event;
    std::string line;

    std::optional<double> number(const std::string& key) const;
    /// A field that is true (a boolean).
    bool isTrue(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
};
std::vector<TraceEvent> readTrace(const std::filesystem::path& path);
/// The first event of that name for which `accept` holds.
std::optional<TraceEvent> firstEvent(const std::vector<TraceEvent>& events, const std::string& name,
                                     const std::function<bool(const TraceEvent&)>& accept = {});

/// A 4-connected blob of pixels.
struct Blob {
    int count = 0;
    double cx = 0, cy = 0; // centroid
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
/// The blobs of pixels in [x0, x1) x [y0, y1) for which `in` holds, with at
/// least minCount pixels, largest first.
std::vector<Blob> findBlobs(const PictureFile& p, const std::function<bool(const Rgba&)>& in,
                            int x0, int y0, int x1, int y1, int minCount);

/// A square tile as drawn: its flat fill and its number's ink (the pixels
/// darker than half the fill inside its inner 70 %).
struct Tile {
    int l = 0, t = 0, r = 0, b = 0;
    Rgba fill{};
    double fillLum = 0;
    bool hasInk = false;
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0; // the ink's box
    double inkLum = 0;                              // the darkest ink pixel

    double centreX() const { return (l + r) * 0.5; }
    double centreY() const { return (t + b) * 0.5; }
};
/// Square tiles in the upper half of the picture that are whole (not cut
/// by its top): bright squares about a cell wide with filled inner corners
/// (a triangle misses one, a pickup is smaller).
std::vector<Tile> squareTiles(const PictureFile& p, const Layout& layout);

/// The gun as drawn: its holder's centre and the unit vector from the arc's
/// centre through it (the holder's up, toward its muzzle), in picture pixels.
struct GunPose {
    double cx = 0, cy = 0;
    double upX = 0, upY = -1;
    int breechPixels = 0;
    /// The picture point at (side, up) holder sizes from the holder's
    /// centre, side to the holder's right.
    std::pair<int, int> at(const Layout& layout, double side, double up) const;
};
/// Finds the gun by its breech, the band of (120, 120, 120) across the
/// holder's foot: the largest such blob below the middle of the picture.
std::optional<GunPose> findGun(const PictureFile& p, const Layout& layout);

/// Pixels that are fire: red and warm, well above the dark field.
bool isWarm(const Rgba& c);

} // namespace finish_test
