// The playing field's frame during a volley of 200 balls: the field's whole
// update against the two bare Box2D Steps it contains, and the heap
// allocations of a frame while the lead ball flies.
#include "BenchField.h"
#include "gameplay/Ball.h"
#include "gameplay/Gameplayb2d.h"

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

// Every heap allocation of the program is counted.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// These operators pair malloc with free; where GCC inlines one of them next
// to the operator new above it takes that for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace plinkzar {
namespace {

constexpr int kVolleyBalls = 200;
constexpr int kWarmFrames = 60;
// A fixed count: each new volley costs a thousand untimed frames (200 balls
// landing 5 frames apart), which a time-based count would multiply.
constexpr int kIterations = 4000;

// A round on a 540 x 960 frame with the built assets (tiles get their
// shapes) and a throw-away writable folder. Without patterns the field
// holds only the volley, which isolates the loop's own cost.
class Round {
public:
    explicit Round(bool withPatterns) : base_("field"), field(base_.field) {
        if (withPatterns) {
            field->game_start();
        } else {
            base_.startEmpty();
        }
        field->setBallsCount(kVolleyBalls);
    }

    /// Fires a fresh volley once the last one is over and lets it fly.
    void keepVolleyOut() {
        // A tile that reached the line ends the round inside a timed frame;
        // the round goes on at once, as after a watched video.
        if (field->getIs_gameover()) {
            field->continue_gameplay();
        }
        if (field->getParts().getVolley().isLeadInFlight()) {
            return;
        }
        for (int guard = 0; guard < 100000 && !field->isReadyToFire(); ++guard) {
            frame();
        }
        engine::Touch touch;
        touch.location = {270, 480};
        field->onTouchBegan(&touch);
        for (int i = 0; i < kWarmFrames; ++i) {
            frame();
        }
    }
    void frame() {
        engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        if (field->getIs_gameover()) {
            field->continue_gameplay();
        }
    }

private:
    BenchField base_; // first: field is taken from it

public:
    Gameplayb2d* field = nullptr;

private:
};

// Argument: 1 with the round's patterns of tiles, 0 on an empty field.
void BM_FieldFrameDuringVolley(benchmark::State& state) {
    Round round(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        round.keepVolleyOut();
        state.ResumeTiming();
        round.field->update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FieldFrameDuringVolley)->Arg(1)->Arg(0)->Iterations(kIterations);

void BM_BareTwoStepsSameWorld(benchmark::State& state) {
    Round round(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        round.keepVolleyOut();
        state.ResumeTiming();
        b2World* world = round.field->getWorld();
        world->Step(1.0f / 60.0f, 12, 8);
        world->Step(1.0f / 60.0f, 12, 8);
    }
}
BENCHMARK(BM_BareTwoStepsSameWorld)->Arg(1)->Arg(0)->Iterations(kIterations);

// Heap allocations of one field update while the lead ball is in the air;
// reported as the counter "allocs_per_frame". With patterns, the hits on
// tiles (sounds, pops, bursts) allocate as events; the loop itself appends
// one point to a path whose storage is kept from volley to volley.
void BM_AllocationsWhileLeadFlies(benchmark::State& state) {
    Round round(state.range(0) != 0);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        round.keepVolleyOut();
        state.ResumeTiming();
        long before = gAllocations.load(std::memory_order_relaxed);
        round.field->update(1.0f / 60.0f);
        // The landing frame runs the landing burst: an event, not flight.
        if (round.field->getParts().getVolley().isLeadInFlight()) {
            allocations += gAllocations.load(std::memory_order_relaxed) - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_AllocationsWhileLeadFlies)->Arg(1)->Arg(0)->Iterations(kIterations);

} // namespace
} // namespace plinkzar
