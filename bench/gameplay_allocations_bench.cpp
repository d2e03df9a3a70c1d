// Heap allocations per whole frame of a seeded autoplay round, counted at
// the C library's level (CountingMalloc is linked into this program): the
// Director's frame with the field as its scene, the touch that fires when
// the gun is ready included, over a steady stretch of five minutes of play
// after the first ten seconds (which load pictures, fonts and sounds and
// let every reused buffer reach its size). A round that ends goes on at
// once, as after a watched video; that step is the scene's and not counted.
//
// Counters: allocs_per_frame over the whole stretch, and allocs_per_quiet
// over the frames in which the lead ball flies between hits: it is in the
// air, nothing began to touch during the frame, the score stayed and no
// object came or went.
#include "BenchField.h"
#include "CountingMalloc.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/KVPhysicsLayer.h"

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

namespace plinkzar {
namespace {

constexpr int kWarmFrames = 600;
constexpr int kCountedFrames = 18000;

// Hands every contact event on to the field's listener and counts the
// begins of the frame.
class ContactCounter : public b2ContactListener {
public:
    explicit ContactCounter(b2ContactListener& inner) : inner_(inner) {}
    void BeginContact(b2Contact* contact) override {
        ++begins;
        inner_.BeginContact(contact);
    }
    void EndContact(b2Contact* contact) override { inner_.EndContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* old) override {
        inner_.PreSolve(contact, old);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        inner_.PostSolve(contact, impulse);
    }
    int begins = 0;

private:
    b2ContactListener& inner_;
};

void BM_AllocationsPerFrame(benchmark::State& state) {
    double perFrame = 0;
    double perQuiet = 0;
    double quietFrames = 0;
    for (auto _ : state) {
        engine::Random::getInstance().seed(1);
        KVPhysicsLayer::resetStepAccumulator();
        BenchField base("allocations");
        Gameplayb2d* field = base.field;
        field->game_start();
        ContactCounter counter(*field->getContactListener());
        field->getWorld()->SetContactListener(&counter);
        auto& director = engine::Director::getInstance();
        uint64_t total = 0;
        uint64_t quiet = 0;
        int quietCount = 0;
        for (int i = 0; i < kWarmFrames + kCountedFrames; ++i) {
            if (field->getIs_gameover()) {
                field->continue_gameplay();
            }
            const int score = field->getScore();
            const size_t objects = field->getParts().getBoard().getFieldObjects().size();
            const size_t children = field->getChildrenCount();
            counter.begins = 0;
            const uint64_t before = plinkzar_bench::allocationCount();
            fireWhenReady(field);
            director.mainLoop(Gameplayb2d::kFrameTime);
            const uint64_t made = plinkzar_bench::allocationCount() - before;
            if (i < kWarmFrames) {
                continue;
            }
            total += made;
            const bool between = field->getParts().getVolley().isLeadInFlight() &&
                                 counter.begins == 0 && field->getScore() == score &&
                                 field->getParts().getBoard().getFieldObjects().size() == objects &&
                                 field->getChildrenCount() == children;
            if (between) {
                quiet += made;
                ++quietCount;
            }
        }
        field->getWorld()->SetContactListener(field->getContactListener());
        perFrame = double(total) / kCountedFrames;
        perQuiet = quietCount ? double(quiet) / quietCount : 0;
        quietFrames = quietCount;
    }
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["allocs_per_quiet"] = perQuiet;
    state.counters["quiet_frames"] = quietFrames;
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plinkzar
