// One frame of a collection view of 15 cells while it glides, as the shop
// shows it on a 540 x 960 screen: a three-column grid in a clipped band,
// each cell a plain frame, a locked frame, a price and a skin picture from
// the build's assets. A frame is the engine's frame (the view's glide, the
// visibility update every 0.05 s, actions) plus drawing it offscreen. For
// comparison: the same cells as plain sprites, neither scrolled nor
// clipped, so the difference is what the view adds.
#include "../tests/toolkit/ThreeColumnGrid.h"
#include "OffscreenFrame.h"

#include "toolkit/KVCollectionView.h"
#include "toolkit/KVCollectionViewCell.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace plinkzar;
using engine::Director;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kCells = 15;
const char* const kSkins[] = {"skins/balls/ball_0.png",     "skins/balls/ball_basketball.png",
                              "skins/balls/ball_cat.png",   "skins/balls/ball_ghost.png",
                              "skins/balls/ball_heart.png", "skins/balls/ball_moon.png"};

// The frame, and the build's assets of the middle size class.
struct Offscreen {
    OffscreenFrame frame{kWidth, kHeight};
    SDL_Renderer* sdl = frame.sdl;

    Offscreen() {
        IMG_Init(IMG_INIT_PNG);
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(std::string(PLINKZAR_BINARY_DIR) + "/assets");
        files.setSearchPaths({"HD"});
    }
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

Sprite* picture(const std::string& file, float width) {
    Sprite* s = Sprite::create(file);
    if (s->getContentSize().width > 0) {
        s->setScale(width / s->getContentSize().width);
    }
    return s;
}

// Fills a cell of size w x h the way the shop's cell is drawn.
void dress(engine::Node* cell, int item, float w, float h) {
    Vec2 centre(w / 2, h / 2);
    for (const char* frame :
         {"shop/frame_not_selected.png", "shop/locked_frame.png", "shop/selected_frame.png"}) {
        Sprite* s = picture(frame, w * 0.9f);
        s->setPosition(centre);
        cell->addChild(s);
    }
    engine::Label* price =
        engine::Label::createWithTTF("150", "fonts/GIDOLE-REGULAR.OTF", h * 0.15f);
    price->setPosition(w * 0.5f, h * 0.265f);
    cell->addChild(price);
    Sprite* skin = picture(kSkins[item % 6], w * 0.2f);
    skin->setPosition(centre);
    cell->addChild(skin);
}

class ShopLikeCell : public KVCollectionViewCell {
public:
    void updateContent() override {
        KVCollectionViewCell::updateContent();
        if (getChildrenCount() == 0) {
            dress(this, getItemIndex(), getContentSize().width, getContentSize().height);
        }
    }
};

// The shop's band on a 540 x 960 screen.
const Size kBand(445.5f, 655.3f);
const Vec2 kBandCentre(270, 439.25f);

void frame(Offscreen& o) {
    Director::getInstance().mainLoop(1.0f / 60.0f);
    Director::getInstance().drawScene({15, 15, 15, 255});
    SDL_RenderFlush(o.sdl);
}

void BM_CollectionViewGlideFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    ThreeColumnGrid<ShopLikeCell> grid(kCells);
    engine::Scene* scene = engine::Scene::create();
    KVCollectionView* view = KVCollectionView::createWithSize(kBand);
    view->setPosition(kBandCentre);
    view->setOpacity(100);
    view->setScaleCellonTouch(true);
    view->setCollectionViewDelegate(&grid);
    scene->addChild(view, 2);
    view->scrollToTop();
    view->reloadData();
    Director::getInstance().runWithScene(scene);
    frame(o);
    float push = 600;
    for (auto _ : state) {
        // Keep it gliding, to and fro through the band and the rubber band.
        if (std::abs(view->getInertionPoint().y) < 20) {
            push = -push;
            view->setInertionPoint(Vec2(0, push));
        }
        frame(o);
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_CollectionViewGlideFrame)->Unit(benchmark::kMillisecond);

void BM_StaticCellsFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    engine::Scene* scene = engine::Scene::create();
    // The band's translucent fill, as the view paints it.
    Sprite* fill = Sprite::create();
    fill->setTextureRect(engine::Rect(0, 0, kBand.width, kBand.height));
    fill->setPosition(kBandCentre);
    fill->setOpacity(100);
    scene->addChild(fill);
    float side = kBand.width / 3;
    float left = kBandCentre.x - kBand.width / 2;
    float top = kBandCentre.y + kBand.height / 2 - side * 0.1f;
    for (int i = 0; i < kCells; ++i) {
        engine::Node* cell = engine::Node::create();
        cell->setContentSize(Size(side, side));
        cell->setPosition(left + side * static_cast<float>(i % 3), top - side * (i / 3 + 1));
        dress(cell, i, side, side);
        scene->addChild(cell);
    }
    Director::getInstance().runWithScene(scene);
    frame(o);
    for (auto _ : state) {
        frame(o);
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_StaticCellsFrame)->Unit(benchmark::kMillisecond);

} // namespace
