// The playing field's frame against bare Box2D stepping of the same world
// driven through the same volleys (see FieldVersusBare.h and BareWorld.h),
// in three situations, each printing its ratio (counter "ratio"):
//   Empty  a started round with nothing on the board, volleys of 20 balls;
//   Tiles  a seeded round with its patterns and volleys of 20 balls, going
//          on after every game over;
//   Heavy  a board full of tiles and pickups, a fireball volley of 60 balls
//          in the air (every tile a sensor) and the 11 balls of the multiple
//          powerup, from 40 frames into the volley on;
// and the round of Tiles once more against a bare world whose tiles are
// kinematic bodies, to show what that way of moving tiles costs Box2D.
// The field's frame is the whole frame of the Director with the field as
// its scene: a touch when the gun is ready, actions, the field's update and
// the frame's releases.
#include "BenchField.h"
#include "FieldVersusBare.h"
#include "gameplay/BlockObject.h"
#include "gameplay/Gameplayb2d.h"

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace plinkzar {
namespace {

constexpr int kVolleyBalls = 20;
constexpr int kRepetitions = 5;

class RoundRun : public FieldRun {
public:
    explicit RoundRun(bool withPatterns) : base_("field") {
        if (withPatterns) {
            base_.field->game_start();
        } else {
            base_.startEmpty();
        }
        base_.field->setBallsCount(kVolleyBalls);
    }
    Gameplayb2d* field() override { return base_.field; }

private:
    BenchField base_;
};

void BM_FieldVersusBareEmpty(benchmark::State& state) {
    reportSideBySide(state, {[] { return std::make_unique<RoundRun>(false); }, 2400, kRepetitions});
}
BENCHMARK(BM_FieldVersusBareEmpty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FieldVersusBareTiles(benchmark::State& state) {
    reportSideBySide(state, {[] { return std::make_unique<RoundRun>(true); }, 3600, kRepetitions});
}
BENCHMARK(BM_FieldVersusBareTiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same round against a bare world whose tiles are kinematic bodies
// driven by velocity: what that way of moving them would cost Box2D.
void BM_FieldVersusBareTilesKinematic(benchmark::State& state) {
    reportSideBySide(state, {[] { return std::make_unique<RoundRun>(true); }, 3600, kRepetitions,
                             true, TileMotion::Kinematic});
}
BENCHMARK(BM_FieldVersusBareTilesKinematic)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class HeavyMoment : public FieldRun {
public:
    static constexpr int kHeavyVolley = 60;
    static constexpr int kFlightFrames = 40;

    HeavyMoment() : base_("round") {
        Gameplayb2d* f = base_.field;
        base_.startEmpty();
        fillField();
        f->setBallsCount(kHeavyVolley);
        f->activate_fireball_gun(true);
        fireIfReady();
        f->do_powerup_multiple({270, 500});
        for (int i = 0; i < kFlightFrames; ++i) {
            engine::Director::getInstance().mainLoop(Gameplayb2d::kFrameTime);
        }
    }
    Gameplayb2d* field() override { return base_.field; }

private:
    // Every cell from above the game-over line to the top: tiles of all five
    // kinds, with a pickup every few cells.
    void fillField() {
        Gameplayb2d* f = base_.field;
        const float W = f->getContentSize().width;
        const float H = f->getContentSize().height;
        const float Wc = f->getContainer()->getContentSize().width;
        const float lh = f->get_blocks_line_height();
        int n = 0;
        for (float y = f->get_gameover_line_pos_y() + 3 * lh; y < H + 2 * lh; y += lh) {
            for (int column = 0; column < 7; ++column, ++n) {
                const float x = W * 0.5f - Wc * 0.5f + lh * 0.5f + lh * float(column);
                BLOCK_TYPE type = n % 6 == 5 ? BLOCK_TYPE(BLOCK_TYPE_BALL + (n / 6) % 4)
                                             : BLOCK_TYPE(BLOCK_TYPE_SQUARE + n % 5);
                if (type == BLOCK_TYPE_VALUE_1) {
                    type = BLOCK_TYPE_FIREBALL;
                }
                f->getParts().getBoard().placeBlock({x, y}, type, 500);
            }
        }
    }

    BenchField base_;
};

void BM_FieldVersusBareHeavy(benchmark::State& state) {
    reportSideBySide(state, {[] { return std::make_unique<HeavyMoment>(); }, 60, 25, false});
}
BENCHMARK(BM_FieldVersusBareHeavy)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plinkzar
