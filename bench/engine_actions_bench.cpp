// One frame of the engine clock with 2,000 running actions: the Director's
// frame (action manager, then the scheduler's updates and timers, then the
// autorelease pool) over a scene of 1,000 nodes, each running two endless
// animations of the kinds the game uses (sequences of moves, fades with
// waits, eased scales and rotations, callbacks), with per-frame updates and
// interval timers on some of them.
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr int kNodes = 1000;
constexpr int kUpdaters = 100; // nodes that also have a per-frame update
constexpr int kTimers = 100;   // and an interval timer
constexpr float kFrame = 1.0f / 60.0f;

// Two endless animations for node i; the variety spreads the cost over every
// kind of action rather than one hot path.
void animate(Node* node, int i, int& callbacks) {
    const float d = 0.2f + 0.01f * static_cast<float>(i % 37);
    switch (i % 4) {
    case 0:
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(d, Vec2(40, 0)), MoveBy::create(d, Vec2(-40, 0)))));
        node->runAction(RepeatForever::create(Sequence::create(
            FadeTo::create(0.5f, 50), FadeTo::create(0.5f, 255), DelayTime::create(0.1f))));
        break;
    case 1:
        node->runAction(RepeatForever::create(
            Sequence::create(EaseInOut::create(ScaleTo::create(0.18f, 1.85f), 1.4f),
                             EaseInOut::create(ScaleTo::create(0.18f, 1.55f), 1.4f))));
        node->runAction(RepeatForever::create(
            Sequence::create(EaseInOut::create(MoveTo::create(0.38f, Vec2(10, 80)), 0.9f),
                             EaseInOut::create(MoveTo::create(0.38f, Vec2(-20, 50)), 0.9f))));
        break;
    case 2:
        node->runAction(RepeatForever::create(Sequence::create(
            EaseInOut::create(RotateTo::create(0.6f, 15), 2.3f),
            EaseElasticOut::create(RotateTo::create(0.8f, 0), 0.4f), DelayTime::create(0.5f))));
        node->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(FadeIn::create(d), EaseBounceOut::create(ScaleTo::create(d, 1.2f))),
            TintTo::create(d, 252, 178, 0), CallFunc::create([&callbacks] { ++callbacks; }))));
        break;
    default:
        node->runAction(RepeatForever::create(Repeat::create(
            Sequence::create(ScaleTo::create(0, 1, 1.75f), ScaleTo::create(0.075f, 1, 1)), 3)));
        node->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(d), EaseOut::create(MoveBy::create(d, Vec2(0, 5)), 2.2f),
            EaseIn::create(MoveBy::create(d, Vec2(0, -5)), 2.2f))));
        break;
    }
}

void BM_FrameWith2000Actions(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    int callbacks = 0, timerCalls = 0;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        animate(node, i, callbacks);
        if (i < kUpdaters) {
            node->scheduleUpdate();
        }
        if (i >= kNodes - kTimers) {
            node->schedule([&timerCalls](float) { ++timerCalls; }, 0.1f, "tick");
        }
    }
    director.mainLoop(kFrame); // settles the autorelease pool

    for (auto _ : state) {
        director.mainLoop(kFrame);
    }

    state.counters["actions"] =
        static_cast<double>(director.getActionManager().getNumberOfRunningActions());
    state.counters["callbacks"] = callbacks;
    state.counters["timer_calls"] = timerCalls;
    director.reset();
}
BENCHMARK(BM_FrameWith2000Actions)->Unit(benchmark::kMicrosecond);

} // namespace
