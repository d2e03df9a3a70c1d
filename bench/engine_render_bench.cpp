// The engine's own CPU time to draw a busy frame, apart from the
// rasteriser's: a field-like scene of 500 sprites (60 tiles turned a
// quarter at a time, each with its number as a child label; 340 textured
// dots of several sizes; 100 plain squares) drawn through the engine
// (traversal, transforms, command building) against a loop of raw SDL draw
// calls for the same sprites, on a renderer that batches (BatchedFrame), so
// both sides only queue commands and the rasteriser runs afterwards at the
// flush, which is timed apart.
//
// Two scenes: the still one, and a moving one where a third of the tiles
// (with their labels), dots and squares step to a new place every frame, as
// tiles and balls do in the game; the steps are made before the timed part
// on both sides (the engine's setPosition, the raw side's own copy).
//
// Each iteration times both sides on the same frame, one after the other;
// the figures are medians over the iterations, which keeps a busy machine's
// interruptions out. Counters: engine_us and raw_us per frame before the
// flush, overhead = engine_us / raw_us - 1 (the engine's cost per sprite
// over the raw loop's), raster_us the flush.
#include "BatchedFrame.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kTiles = 60;
constexpr int kDots = 340;
constexpr int kSquares = 100;
constexpr int kFrames = 400;
const std::string kFont = std::string(PLINKZAR_BINARY_DIR) + "/assets/fonts/GIDOLE-REGULAR.OTF";

Texture2D* makeTexture(int size, bool disc) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - c, dy = y - c;
            const Uint8 a = !disc || dx * dx + dy * dy < c * c ? 255 : 0;
            static_cast<Uint32*>(s->pixels)[y * size + x] =
                SDL_MapRGBA(s->format, 255, 255, 255, a);
        }
    }
    Texture2D* t = Texture2D::createWithSurface(s, 1.0f);
    SDL_FreeSurface(s);
    return t;
}

// Where everything stands; both sides draw from these.
struct Item {
    Vec2 centre;
    float size;
    float rotation;
    Color3B color;
};

struct SceneData {
    std::vector<Item> tiles, dots, squares;
    std::vector<int> values;
    SceneData() {
        for (int i = 0; i < kTiles; ++i) {
            tiles.push_back({Vec2(45.0f + 75.0f * float(i % 7), 300.0f + 75.0f * float(i / 7)),
                             64.0f, 90.0f * float(i % 4), Color3B{255, uint8_t(120 + i), 0}});
            values.push_back(1 + (i * 37) % 150);
        }
        for (int i = 0; i < kDots; ++i) {
            dots.push_back({Vec2(float((i * 37) % kWidth), float((i * 53) % kHeight)),
                            32.0f * (0.3f + 0.7f * float(i % 8) / 7.0f), 0.0f,
                            Color3B{uint8_t(i * 7), 178, 0}});
        }
        for (int i = 0; i < kSquares; ++i) {
            squares.push_back(
                {Vec2(float((i * 71) % kWidth) + 0.5f, float((i * 29) % kHeight) + 0.5f),
                 4.0f + float(i % 5), 0.0f, Color3B{255, 89, 0}});
        }
    }
};

struct Fixture {
    BatchedFrame frame{kWidth, kHeight};
    SceneData data;
    SceneData home; // where everything started
    std::vector<Sprite*> tileNodes, dotNodes, squareNodes;
    RefPtr<Texture2D> square{makeTexture(64, false)};
    RefPtr<Texture2D> disc{makeTexture(32, true)};
    // The raw side's own copies: the engine remembers the colour it last
    // set on its textures, which SDL calls from elsewhere would belie.
    RefPtr<Texture2D> rawSquare{makeTexture(64, false)};
    RefPtr<Texture2D> rawDisc{makeTexture(32, true)};
    Scene* scene = nullptr;
    // The raw side: label textures and sizes made once, as a program would.
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> labelRects, labelHome;

    Fixture() {
        scene = Scene::create();
        Layer* field = Layer::create();
        scene->addChild(field);
        for (int i = 0; i < kTiles; ++i) {
            const Item& t = data.tiles[i];
            Sprite* tile = Sprite::createWithTexture(square.get());
            tile->setPosition(t.centre);
            tile->setRotation(t.rotation);
            tile->setColor(t.color);
            Label* value = Label::createWithTTF(std::to_string(data.values[i]), kFont, 26);
            value->setColor(Color3B{0, 0, 0});
            value->setPosition(Vec2(32, 32));
            value->setRotation(-t.rotation);
            tile->addChild(value);
            field->addChild(tile, 0);
            tileNodes.push_back(tile);
        }
        for (const Item& d : data.dots) {
            Sprite* dot = Sprite::createWithTexture(disc.get());
            dot->setScale(d.size / 32.0f);
            dot->setPosition(d.centre);
            dot->setColor(d.color);
            field->addChild(dot, 1);
            dotNodes.push_back(dot);
        }
        for (const Item& q : data.squares) {
            Sprite* s = Sprite::create();
            s->setTextureRect(Rect(0, 0, q.size, q.size));
            s->setPosition(q.centre);
            s->setColor(q.color);
            field->addChild(s, 1);
            squareNodes.push_back(s);
        }
        Director::getInstance().runWithScene(scene);
        TTF_Font* font = TTF_OpenFont(kFont.c_str(), 26);
        for (int i = 0; font && i < kTiles; ++i) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::to_string(data.values[i]).c_str(),
                                                    {255, 255, 255, 255});
            labels.push_back(SDL_CreateTextureFromSurface(frame.sdl, s));
            SDL_SetTextureBlendMode(labels.back(), SDL_BLENDMODE_BLEND);
            const Vec2 c = data.tiles[i].centre;
            labelRects.push_back({c.x - float(s->w) * 0.5f,
                                  float(kHeight) - c.y - float(s->h) * 0.5f, float(s->w),
                                  float(s->h)});
            SDL_FreeSurface(s);
        }
        if (font) {
            TTF_CloseFont(font);
        }
        labelHome = labelRects;
    }
    ~Fixture() {
        for (SDL_Texture* t : labels) {
            SDL_DestroyTexture(t);
        }
        Director::getInstance().reset();
    }

    // Frame n's places: every third item of each kind (a different third
    // each frame) steps sideways by a fraction of a point.
    void move(int n) {
        auto step = [n](std::vector<Item>& items, const std::vector<Item>& from,
                        const std::vector<Sprite*>& nodes) {
            for (size_t i = size_t(n % 3); i < items.size(); i += 3) {
                items[i].centre = from[i].centre + Vec2(0.37f * float(n % 17), 0.0f);
                nodes[i]->setPosition(items[i].centre);
            }
        };
        step(data.tiles, home.tiles, tileNodes);
        step(data.dots, home.dots, dotNodes);
        step(data.squares, home.squares, squareNodes);
        // The raw side draws labels where their tiles are.
        for (size_t i = size_t(n % 3); i < labelRects.size(); i += 3) {
            labelRects[i].x = labelHome[i].x + 0.37f * float(n % 17);
        }
    }

    void drawRaw() {
        SDL_Renderer* r = frame.sdl;
        SDL_SetRenderDrawColor(r, 15, 15, 15, 255);
        SDL_RenderClear(r);
        SDL_Texture* sq = rawSquare->getSDLTexture();
        for (int i = 0; i < kTiles; ++i) {
            const Item& t = data.tiles[i];
            SDL_FRect dst{t.centre.x - t.size * 0.5f, float(kHeight) - t.centre.y - t.size * 0.5f,
                          t.size, t.size};
            SDL_SetTextureColorMod(sq, t.color.r, t.color.g, t.color.b);
            SDL_SetTextureAlphaMod(sq, 255);
            SDL_RenderCopyExF(r, sq, nullptr, &dst, t.rotation, nullptr, SDL_FLIP_NONE);
            if (size_t(i) < labels.size()) {
                SDL_SetTextureColorMod(labels[i], 0, 0, 0);
                SDL_SetTextureAlphaMod(labels[i], 255);
                SDL_RenderCopyExF(r, labels[i], nullptr, &labelRects[i], 0.0, nullptr,
                                  SDL_FLIP_NONE);
            }
        }
        SDL_Texture* dt = rawDisc->getSDLTexture();
        for (const Item& d : data.dots) {
            SDL_FRect dst{d.centre.x - d.size * 0.5f, float(kHeight) - d.centre.y - d.size * 0.5f,
                          d.size, d.size};
            SDL_SetTextureColorMod(dt, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(dt, 255);
            SDL_RenderCopyExF(r, dt, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
        }
        for (const Item& q : data.squares) {
            SDL_FRect rect{q.centre.x - q.size * 0.5f, float(kHeight) - q.centre.y - q.size * 0.5f,
                           q.size, q.size};
            SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, 255);
            SDL_RenderFillRectF(r, &rect);
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void measure(benchmark::State& state, bool moving) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    Fixture f;
    std::vector<double> engineTimes, rawTimes, rasterTimes;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            if (moving) {
                f.move(i);
            }
            const auto t0 = Clock::now();
            Director::getInstance().drawScene({15, 15, 15, 255});
            const auto t1 = Clock::now();
            SDL_RenderFlush(f.frame.sdl);
            const auto t2 = Clock::now();
            f.drawRaw();
            const auto t3 = Clock::now();
            SDL_RenderFlush(f.frame.sdl);
            engineTimes.push_back(micros(t0, t1));
            rasterTimes.push_back(micros(t1, t2));
            rawTimes.push_back(micros(t2, t3));
        }
        state.SetIterationTime(median(engineTimes) * 1e-6 * kFrames);
    }
    const double engineUs = median(engineTimes);
    const double rawUs = median(rawTimes);
    state.counters["engine_us"] = engineUs;
    state.counters["raw_us"] = rawUs;
    state.counters["overhead"] = rawUs > 0 ? engineUs / rawUs - 1.0 : 0.0;
    state.counters["raster_us"] = median(rasterTimes);
    state.counters["sprites"] = kTiles * 2 + kDots + kSquares;
}
void BM_EngineVersusRawSdl(benchmark::State& state) {
    measure(state, false);
}
void BM_EngineVersusRawSdlMoving(benchmark::State& state) {
    measure(state, true);
}
BENCHMARK(BM_EngineVersusRawSdl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVersusRawSdlMoving)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
