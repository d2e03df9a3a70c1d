// The field's frame set against bare Box2D stepping of the same world, side
// by side in one run.
//
// A run plays a stretch of frames of a field: before each frame the player
// fires when the gun is ready (a touch, as the autoplayer gives it), then
// the Director runs the frame (actions, the field's update, the frame's
// releases). After the frame a BareWorld replays what the field did to its
// world and takes its own two Steps. Both are timed frame by frame.
//
// The stretch is played several times from the same seed, so frame i does
// the same work each time; the cost of frame i is the least time any
// repetition took for it. That keeps a busy machine's interruptions out of
// both figures alike. The ratio is the sum over the frames of the field's
// costs divided by the sum of the bare world's.
#pragma once

#include "BareWorld.h"
#include "BenchField.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/KVPhysicsLayer.h"

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace plinkzar {

/// One repetition's field, made fresh for each: the benchmark's situation
/// (a board, a volley) is built by the factory that makes it.
class FieldRun {
public:
    virtual ~FieldRun() = default;
    virtual Gameplayb2d* field() = 0;
    /// Fires when the field would take a touch as a volley.
    void fireIfReady() { fireWhenReady(field()); }
    /// Untimed, before each frame: a round that ended goes on at once, as
    /// after a watched video (the scene's work, not the field's frame).
    void keepRoundGoing() {
        if (field()->getIs_gameover()) {
            field()->continue_gameplay();
        }
    }
};

struct SideBySide {
    double fieldMicros = 0; // per frame
    double bareMicros = 0;  // per frame
    double ratio = 0;
    int score = 0; // of the last repetition, the same in every one
    bool repeatable = true;
};

/// What a measurement plays: a fresh run per repetition, the frames of the
/// stretch, the repetitions, whether the player fires, and how the bare
/// world moves the tiles.
struct Stretch {
    std::function<std::unique_ptr<FieldRun>()> make;
    int frames = 0;
    int repetitions = 1;
    bool autoFire = true;
    TileMotion motion = TileMotion::Transform;
};

inline SideBySide measureSideBySide(const Stretch& stretch) {
    const int frames = stretch.frames;
    using Clock = std::chrono::steady_clock;
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> field(static_cast<size_t>(frames), inf);
    std::vector<double> bare(static_cast<size_t>(frames), inf);
    SideBySide result;
    for (int rep = 0; rep < stretch.repetitions; ++rep) {
        engine::Random::getInstance().seed(1);
        KVPhysicsLayer::resetStepAccumulator();
        std::unique_ptr<FieldRun> run = stretch.make();
        BareWorld shadow(*run->field()->getWorld(), stretch.motion);
        auto& director = engine::Director::getInstance();
        for (int i = 0; i < frames; ++i) {
            run->keepRoundGoing();
            const auto t0 = Clock::now();
            if (stretch.autoFire) {
                run->fireIfReady();
            }
            director.mainLoop(Gameplayb2d::kFrameTime);
            const auto t1 = Clock::now();
            shadow.follow();
            const auto t2 = Clock::now();
            shadow.step();
            const auto t3 = Clock::now();
            const auto k = static_cast<size_t>(i);
            field[k] =
                std::min(field[k], std::chrono::duration<double, std::micro>(t1 - t0).count());
            bare[k] = std::min(bare[k], std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
        const int score = run->field()->getScore();
        if (rep > 0 && score != result.score) {
            result.repeatable = false;
        }
        result.score = score;
    }
    double fieldSum = 0, bareSum = 0;
    for (size_t k = 0; k < field.size(); ++k) {
        fieldSum += field[k];
        bareSum += bare[k];
    }
    result.fieldMicros = fieldSum / frames;
    result.bareMicros = bareSum / frames;
    result.ratio = bareSum > 0 ? fieldSum / bareSum : 0;
    return result;
}

/// Runs the measurement as one benchmark iteration and reports it: the
/// iteration's time is the field's, the counters give both per frame and
/// their ratio.
inline void reportSideBySide(benchmark::State& state, const Stretch& stretch) {
    SideBySide r;
    for (auto _ : state) {
        r = measureSideBySide(stretch);
        state.SetIterationTime(r.fieldMicros * 1e-6 * stretch.frames);
    }
    state.counters["field_us"] = r.fieldMicros;
    state.counters["bare_us"] = r.bareMicros;
    state.counters["ratio"] = r.ratio;
    state.counters["score"] = r.score;
    if (!r.repeatable) {
        state.SkipWithError("the repetitions did not play the same round");
    }
}

} // namespace plinkzar
