// Shared test data for the skeletal-animation tests: a small skeleton that
// uses every feature of the JSON subset, its atlas, and helpers to collect
// log lines and to draw offscreen.
#pragma once

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace skeleton_test {

// Bones root > arm (x 10) > hand (x 10); slot "body" on root shows a 20×10
// box, slot "tip" on hand shows "dot" (additive, orange). "move" slides the
// arm 100 units in 1 s; "spin" exercises rotation wrap, stepped and bezier
// curves, colour and attachment keys.
inline const char* kSkeletonJson = R"({
  "skeleton": { "width": 40, "height": 20 },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 10, "length": 10 },
    { "name": "hand", "parent": "arm", "x": 10 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "box" },
    { "name": "tip", "bone": "hand", "attachment": "dot", "color": "ff8000ff", "blend": "additive" }
  ],
  "skins": { "default": {
    "body": { "box": { "width": 20, "height": 10 } },
    "tip": {
      "dot": { "x": 1, "y": 2, "width": 4, "height": 4, "rotation": 90 },
      "dot2": { "path": "dot", "width": 8, "height": 8 },
      "shape": { "type": "mesh", "vertices": [1, 2, 3] }
    }
  } },
  "animations": {
    "move": { "bones": { "arm": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 100 } ] } } },
    "spin": {
      "bones": { "arm": {
        "rotate": [ { "time": 0, "angle": 350 }, { "time": 0.5, "angle": 10, "curve": "stepped" },
                    { "time": 1, "angle": 20 } ],
        "scale": [ { "time": 0, "x": 1, "y": 1, "curve": [0.25, 0, 0.75, 1] },
                   { "time": 1, "x": 2, "y": 3 } ]
      } },
      "slots": { "tip": {
        "color": [ { "time": 0, "color": "ffffffff", "curve": 0.5, "c2": 0, "c3": 0.5, "c4": 1 },
                   { "time": 1, "color": "00000000" } ],
        "attachment": [ { "time": 0.25, "name": "dot2" }, { "time": 0.75, "name": null } ]
      } }
    }
  }
})";

inline const char* kAtlas = R"(
page.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
box
  rotate: false
  xy: 0, 0
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
dot
  rotate: true
  xy: 32, 0
  size: 4, 6
  orig: 8, 8
  offset: 2, 1
  index: -1
)";

inline std::shared_ptr<engine::Atlas> makeAtlas() {
    return engine::Atlas::createFromString(kAtlas, "", "test.atlas");
}

inline std::shared_ptr<engine::SkeletonData> makeData() {
    return engine::SkeletonJson::readString(kSkeletonJson, makeAtlas(), 1, "test.json");
}

// The shared helpers under the names these suites use.
using LogLines = plinkzar_test::LogCapture;
using TempDir = plinkzar_test::TempFolder;

/// The headless engine, drawn into by hand (y up in pixelAt).
class Offscreen : public plinkzar_test::HeadlessEngine {
protected:
    void clear() { renderer_->clear({0, 0, 0, 255}); }
    /// The pixel at (x, y) of what the test drew, without drawing the scene.
    SDL_Color pixelAt(int x, int y) { return drawnPixelAt(x, y); }
    /// Writes a PNG of one colour.
    static bool writePng(const std::string& path, int w, int h, SDL_Color color) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
};

} // namespace skeleton_test
