// skelframes ASSETS_DIR OUT_DIR
//
// Renders frames of the game's skeletal animations offscreen with the
// engine's renderer, for review on the contact sheet: for each size class
// (SD, HD, HDR) and each animation, one strip of frames spread over the
// animation, OUT_DIR/<class>/<skeleton>-<animation>.png. Each class uses the
// atlas of its scale folder ("0.25", "0.5", "1") at its own pixel size, and
// shows the animation as the game does: the fireball flame behind a white
// ball of 2/3 its width, the fire box in front of the grey gun holder (with
// its dark muzzle and bore and its lighter breech) and the gun's ball,
// which sits half sunk in the muzzle.
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kFrames = 6;

// Draws a filled circle as a triangle fan around vertex 0. The loop includes i == n, so the last
// rim point repeats the first and closes the circle: 50 vertices and 48 triangles. At step i the
// newest vertex has index i + 1, which is why {0, i, i + 1} is valid from i = 1 on.
void disc(Renderer& r, Vec2 centre, float radius, Color4B color) {
    std::vector<Renderer::Vertex> v{{centre, color, {}}};
    std::vector<int> idx;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        float a = 2 * 3.14159265f * i / n;
        v.push_back(
            {{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, color, {}});
        if (i > 0) {
            idx.insert(idx.end(), {0, i, i + 1});
        }
    }
    r.drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                    static_cast<int>(idx.size()));
}

// The corners go in rows, lower pair first and left before right, not around the outline.
void rect(Renderer& r, Rect box, Color4B color) {
    Vec2 corners[4] = {{box.minX(), box.minY()},
                       {box.maxX(), box.minY()},
                       {box.minX(), box.maxY()},
                       {box.maxX(), box.maxY()}};
    Vec2 uvs[4];
    r.drawQuad(nullptr, corners, uvs, color);
}

// One strip to draw; loop also decides how the frames are spread over the animation.
struct Job {
    const char* skeleton;
    const char* animation;
    bool loop;
};

} // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: skelframes ASSETS_DIR OUT_DIR\n"
        "  draws strips of frames of the game's skeletal animations from the assets\n"
        "  tree into OUT_DIR/<size class>/ for the contact sheet; exit status 0 done,\n"
        "  1 failed\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(usage, stderr);
        return 1;
    }
    const std::string assets = argv[1];
    const std::string outDir = argv[2];
    // No SDL subsystem is started: the software renderer draws into a surface in memory and needs
    // no window.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    FileUtils::getInstance().setResourceRoot(assets);

    const Job jobs[] = {{"fireball", "idle", true},
                        {"fireball_box", "box_fire_no_ball", true},
                        {"fireball_box", "box_fire_bum", false},
                        {"fireball_box", "box_fire", true}};
    const struct {
        const char* name;
        const char* scaleFolder;
        float pixelsPerUnit;
    } classes[] = {{"SD", "0.25", 0.25f}, {"HD", "0.5", 0.5f}, {"HDR", "1", 1.0f}};

    // A failed strip is counted and the others still run; any failure makes the exit status 1.
    int failures = 0;
    for (const auto& cls : classes) {
        std::filesystem::create_directories(outDir + "/" + cls.name);
        // A cell is 160 units square, so 40, 80 or 160 pixels, and the HDR strip is 960 by 160.
        const int cell = static_cast<int>(std::lround(160 * cls.pixelsPerUnit));
        const int width = cell * kFrames, height = cell;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        Renderer renderer(sdl, static_cast<float>(height));
        auto& director = Director::getInstance();
        // The director gets a pointer to a local of this loop pass, so it has to be cleared before
        // the pass ends.
        director.setRenderer(&renderer);
        director.setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));

        for (const Job& job : jobs) {
            const std::string name = job.skeleton;
            const std::string folder = "spine/" + name + "/";
            RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithFile(
                folder + name + ".skel", folder + cls.scaleFolder + "/" + name + ".atlas"));
            // Starting the animation here tests that it exists and also gives track 0 the entry
            // whose duration is read below.
            if (!node || node->isEmpty() || !node->setAnimation(0, job.animation, job.loop)) {
                ++failures;
                continue;
            }
            const bool box = name == "fireball_box";
            const float duration = node->getCurrent(0)->animation->duration;
            const float s = cls.pixelsPerUnit;
            // All strips of a class share one surface, so the previous strip has to be wiped
            // first.
            renderer.clear({49, 50, 51, 255});
            for (int f = 0; f < kFrames; ++f) {
                // Each frame restarts the animation from time 0, so advance takes the absolute
                // time of the frame and not the step from the last one.
                node->clearTracks();
                node->setAnimation(0, job.animation, job.loop);
                // A loop ends where it starts, so its frames stop one step short of the end; a
                // one-shot includes its last pose. With a duration of 1.2, a loop is sampled at 0,
                // 0.2 ... 1.0 and a one-shot at 0, 0.24 ... 1.2.
                node->advance(duration * f / (job.loop ? kFrames : kFrames - 1));
                Vec2 origin(cell * (f + 0.5f), cell * (box ? 0.62f : 0.5f));
                node->setPosition(origin);
                node->setScale(s);
                // About 63.2 pixels at scale 1, which puts gunTop about 12.6 below the origin; y
                // grows upwards here.
                const float gunHeight = 128 / 2.025f * s;
                const Vec2 gunTop(origin.x, origin.y - 0.2f * gunHeight);
                if (box) {
                    // The ball is centred on the holder's top edge and drawn first, so the holder
                    // painted next hides its lower half.
                    disc(renderer, gunTop, gunHeight * 0.5f, {255, 255, 255, 255});
                    const float left = origin.x - 64 * s, foot = gunTop.y - gunHeight;
                    rect(renderer, Rect(left, foot, 128 * s, gunHeight), {100, 100, 100, 255});
                    rect(renderer,
                         Rect(left, gunTop.y - gunHeight * 0.25f, 128 * s, gunHeight * 0.25f),
                         {70, 71, 72, 255});
                    // The bore is as wide as the ball and has to follow the muzzle band, which it
                    // paints over.
                    rect(renderer,
                         Rect(origin.x - gunHeight * 0.5f, gunTop.y - gunHeight * 0.25f, gunHeight,
                              gunHeight * 0.25f),
                         {49, 50, 51, 255});
                    rect(renderer, Rect(left, foot, 128 * s, gunHeight * 0.2f),
                         {120, 120, 120, 255});
                }
                // Drawing order gives the depth: the box animation lands on top of the gun, while
                // the flame is covered by the ball drawn after it.
                node->visit(renderer, AffineTransform::identity());
                if (!box) {
                    // The radius is about 42.7 at scale 1, so the ball is about 85.3 wide against
                    // 128.
                    disc(renderer, origin, 128 / 1.5f / 2 * s, {255, 255, 255, 255});
                }
            }
            // SDL may queue draw commands; without the flush the surface could be saved before
            // they are carried out.
            SDL_RenderFlush(sdl);
            const std::string out =
                outDir + "/" + cls.name + "/" + name + "-" + job.animation + ".png";
            if (IMG_SavePNG(surface, out.c_str()) != 0) {
                std::fprintf(stderr, "skelframes: cannot write %s\n", out.c_str());
                ++failures;
            }
        }
        // Textures belong to the SDL renderer that made them, so the cache is emptied before that
        // renderer is destroyed, and the next class loads its own. The surface goes last because
        // the renderer draws into it.
        director.reset();
        director.getTextureCache().removeAllTextures();
        director.setRenderer(nullptr);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
