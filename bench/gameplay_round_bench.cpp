// One frame of the playing field in a heavy moment of a round: a field full
// of tiles and pickups, a fireball volley of 60 balls in the air (every tile
// a sensor), and the 11 balls of the multiple powerup. The field's whole
// update is set against the two bare Box2D Steps of the same world, which
// are what the frame cannot do without; the ratio of the two is the cost of
// everything the field adds (contacts, hit tick, descent, replay, gun).
//
// Each measured frame starts from a freshly built moment, so that every
// iteration sees the same load (tiles broken in one frame would otherwise
// lighten the next).
#include "BenchField.h"
#include "gameplay/Ball.h"
#include "gameplay/BlockObject.h"
#include "gameplay/Gameplayb2d.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace plinkzar {
namespace {

constexpr int kVolleyBalls = 60;
constexpr int kFlightFrames = 40;

class HeavyMoment {
public:
    HeavyMoment() : base_("round"), field(base_.field) {
        base_.startEmpty();
        engine::Random::getInstance().seed(1);
        fillField();
        field->setBallsCount(kVolleyBalls);
        field->activate_fireball_gun(true);
        engine::Touch touch;
        touch.location = touch.startLocation = touch.previousLocation = {270, 480};
        field->onTouchBegan(&touch);
        field->do_powerup_multiple({270, 500});
        for (int i = 0; i < kFlightFrames; ++i) {
            field->update(Gameplayb2d::kFrameTime);
        }
    }

private:
    BenchField base_; // first: field is taken from it

public:
    Gameplayb2d* field = nullptr;

private:
    // Every cell from above the game-over line to the top: tiles of all five
    // kinds, with a pickup every few cells.
    void fillField() {
        const float W = field->getContentSize().width;
        const float H = field->getContentSize().height;
        const float Wc = field->getContainer()->getContentSize().width;
        const float lh = field->get_blocks_line_height();
        int n = 0;
        for (float y = field->get_gameover_line_pos_y() + 3 * lh; y < H + 2 * lh; y += lh) {
            for (int column = 0; column < 7; ++column, ++n) {
                const float x = W * 0.5f - Wc * 0.5f + lh * 0.5f + lh * float(column);
                BLOCK_TYPE type = n % 6 == 5 ? BLOCK_TYPE(BLOCK_TYPE_BALL + (n / 6) % 4)
                                             : BLOCK_TYPE(BLOCK_TYPE_SQUARE + n % 5);
                if (type == BLOCK_TYPE_VALUE_1) {
                    type = BLOCK_TYPE_FIREBALL;
                }
                field->getParts().getBoard().placeBlock({x, y}, type, 500);
            }
        }
    }
};

void BM_FieldFrameHeavy(benchmark::State& state) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto moment = std::make_unique<HeavyMoment>();
        objects = moment->field->getParts().getBoard().getFieldObjects().size();
        state.ResumeTiming();
        moment->field->update(Gameplayb2d::kFrameTime);
        state.PauseTiming();
        moment.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_FieldFrameHeavy)->Iterations(150)->Unit(benchmark::kMicrosecond);

void BM_BareStepsHeavy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto moment = std::make_unique<HeavyMoment>();
        b2World* world = moment->field->getWorld();
        state.ResumeTiming();
        world->Step(Gameplayb2d::kFrameTime, 12, 8);
        world->Step(Gameplayb2d::kFrameTime, 12, 8);
        state.PauseTiming();
        moment.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareStepsHeavy)->Iterations(150)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plinkzar
