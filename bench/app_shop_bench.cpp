// One frame of the shop while its grid glides, with all 15 cells laid out
// (the selected skin circling, the others locked with their price), against
// one frame of the main menu, on a 540 x 960 screen with the game's display
// profile. A frame is the engine's frame (glide, the grid's visibility
// update, actions) plus drawing it offscreen; the difference is what the
// shop's clipped, scrolling grid costs over a plain screen of buttons.
#include "OffscreenFrame.h"

#include "app/KelvoDirector.h"
#include "app/MainMenu.h"
#include "app/ShopLayer.h"
#include "progress/ShopManager.h"
#include "toolkit/KVCollectionView.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace plinkzar;
using engine::Director;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The frame, the build's assets as the game picks them for this screen, and
// a data folder of its own (a fresh install of the shop).
struct Offscreen {
    OffscreenFrame frame{kWidth, kHeight};
    SDL_Renderer* sdl = frame.sdl;
    std::string dataDir;

    Offscreen() {
        IMG_Init(IMG_INIT_PNG);
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(std::string(PLINKZAR_BINARY_DIR) + "/assets");
        const engine::Size size(kWidth, kHeight);
        const int sizeType = KelvoDirector::sizeTypeFor(size, size);
        files.setSearchPaths(KelvoDirector::searchPathsFor(sizeType));
        Director::getInstance().setContentScaleFactor(
            KelvoDirector::contentScaleFactorFor(sizeType, size.width));
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plinkzar-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            dataDir = pattern + "/";
            files.setWritablePath(dataDir);
            engine::KeyValueStore::getInstance().setFilePath("");
        }
        ShopManager::getInstance()->reload();
    }
    ~Offscreen() {
        std::error_code ec;
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir, ec);
        }
    }
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

void frame(Offscreen& o) {
    Director::getInstance().mainLoop(1.0f / 60.0f);
    Director::getInstance().drawScene({0, 0, 0, 255});
    SDL_RenderFlush(o.sdl);
}

void BM_ShopGlideFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    engine::Scene* scene = engine::Scene::create();
    ShopLayer* shop = ShopLayer::create();
    scene->addChild(shop, 50);
    Director::getInstance().runWithScene(scene);
    frame(o);
    KVCollectionView* grid = shop->getCollectionView();
    float push = 400;
    for (auto _ : state) {
        // Keep it gliding, to and fro through the grid and the rubber band.
        if (std::abs(grid->getInertionPoint().y) < 20) {
            push = -push;
            grid->setInertionPoint(engine::Vec2(0, push));
        }
        frame(o);
    }
    state.counters["cells"] = static_cast<double>(grid->getCells().size());
    Director::getInstance().reset();
}
BENCHMARK(BM_ShopGlideFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(MainMenu::create(), 2);
    Director::getInstance().runWithScene(scene);
    frame(o);
    for (auto _ : state) {
        frame(o);
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

} // namespace
