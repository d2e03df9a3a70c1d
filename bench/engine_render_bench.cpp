// Drawing one frame of 500 sprites and 50 labels with the offscreen software
// renderer, through the engine (node tree, transforms, geometry calls) and,
// for comparison, the same textures drawn straight with SDL2's renderer.
// The ratio of the two is the cost of the engine's layer over bare SDL.
#include "OffscreenFrame.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 500;
constexpr int kLabels = 50;
const std::string kFont = std::string(PLINKZAR_BINARY_DIR) + "/assets/fonts/GIDOLE-REGULAR.OTF";

struct Offscreen {
    OffscreenFrame frame{kWidth, kHeight};
    SDL_Renderer* sdl = frame.sdl;
    RefPtr<Texture2D> ball;

    Offscreen() {
        // A 32 x 32 soft disc, the size of a ball on screen.
        SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                float dx = x - 15.5f, dy = y - 15.5f;
                Uint8 a = dx * dx + dy * dy < 256 ? 255 : 0;
                static_cast<Uint32*>(disc->pixels)[y * 32 + x] =
                    SDL_MapRGBA(disc->format, 255, 255, 255, a);
            }
        }
        ball.reset(Texture2D::createWithSurface(disc, 1.0f));
        SDL_FreeSurface(disc);
    }
    ~Offscreen() {
        Director::getInstance().reset();
        ball.reset();
    }
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

Vec2 spot(int i) {
    return Vec2(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
}

void BM_EngineFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(o.ball.get());
        s->setPosition(spot(i));
        s->setRotation(static_cast<float>(i % 90));
        s->setColor({static_cast<uint8_t>(i * 7), 178, 0});
        scene->addChild(s);
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* l = Label::createWithTTF(std::to_string(i * 13), kFont, 24);
        l->setPosition(spot(i * 3 + 1));
        scene->addChild(l);
    }
    Director::getInstance().runWithScene(scene);
    for (auto _ : state) {
        Director::getInstance().drawScene({15, 15, 15, 255});
        SDL_RenderFlush(o.sdl);
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
    Offscreen& o = offscreen();
    TTF_Font* font = TTF_OpenFont(kFont.c_str(), 24);
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_Rect> labelRects;
    for (int i = 0; font && i < kLabels; ++i) {
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, std::to_string(i * 13).c_str(), {255, 255, 255, 255});
        labels.push_back(SDL_CreateTextureFromSurface(o.sdl, s));
        Vec2 p = spot(i * 3 + 1);
        labelRects.push_back({static_cast<int>(p.x - s->w / 2),
                              static_cast<int>(kHeight - p.y - s->h / 2), s->w, s->h});
        SDL_FreeSurface(s);
    }
    SDL_Texture* ball = o.ball->getSDLTexture();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(o.sdl, 15, 15, 15, 255);
        SDL_RenderClear(o.sdl);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 p = spot(i);
            SDL_Rect dst{static_cast<int>(p.x) - 16, kHeight - static_cast<int>(p.y) - 16, 32, 32};
            SDL_SetTextureColorMod(ball, static_cast<Uint8>(i * 7), 178, 0);
            SDL_RenderCopyEx(o.sdl, ball, nullptr, &dst, i % 90, nullptr, SDL_FLIP_NONE);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            SDL_RenderCopy(o.sdl, labels[i], nullptr, &labelRects[i]);
        }
        SDL_RenderFlush(o.sdl);
    }
    for (SDL_Texture* t : labels) {
        SDL_DestroyTexture(t);
    }
    if (font) {
        TTF_CloseFont(font);
    }
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

} // namespace
