// Sequence, spawn, repeat and repeat-forever: how time flows through them,
// when their callbacks run, and that clones run on their own.
#include "ActionFixture.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Composition = ActionFixture;

TEST_F(Composition, SequenceRunsItsActionsOneAfterAnother) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 30))));
    // The default step works out at 1/60 s, so 15 frames are 0.25 s, half of the MoveTo; y must be
    // exactly 0 because the MoveBy has not begun.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    EXPECT_EQ(node->getPositionY(), 0.0f);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    // Thirty steps of 1/60 s may sum to slightly more than 0.5 s, and that excess already goes
    // into the MoveBy; hence a tolerance on y, while x must be exactly its end value.
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-4); // the MoveBy begins
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 30)); // the MoveBy started where MoveTo ended
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composition, ALargeStepCompletesEachActionAndCarriesTheRest) {
    Node* node = addNode();
    std::vector<std::string> log;
    node->runAction(Sequence::create(
        MoveTo::create(0.5f, Vec2(100, 0)), CallFunc::create([&] { log.push_back("a"); }),
        MoveTo::create(0.5f, Vec2(100, 100)), CallFunc::create([&] { log.push_back("b"); })));
    // One step of 0.75 s: the first move takes 0.5 s, "a" runs, and the remaining 0.25 s is half
    // of the second move, so y is 50.
    frames(1, 0.75f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
    // Only 0.25 s of work is left; the surplus must not carry the node past its end position.
    frames(1, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(Composition, CallbacksInASequenceRunOnceInOrder) {
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{
        CallFunc::create([&] { calls.push_back(1); }), DelayTime::create(0.1f),
        CallFunc::create([&] { calls.push_back(2); }),
        CallFunc::create([&] { calls.push_back(3); })}));
    // A leading callback takes no time, so it runs in the first step; the 0.1 s delay then ends on
    // frame 6, where 2 and 3 run together.
    frames(1);
    EXPECT_EQ(calls, std::vector<int>{1});
    frames(5);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    frames(10);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Composition, CallbackAfterADelayRunsOnTheRightFrame) {
    Node* node = addNode();
    int frame = 0, calledOn = -1;
    // Both variables are captured by reference, so the callback records the loop's value of frame
    // at the moment it runs.
    node->runAction(
        Sequence::create(DelayTime::create(2.1f), CallFunc::create([&] { calledOn = frame; })));
    for (frame = 1; frame <= 200; ++frame) {
        frames(1);
    }
    // 2.1 s * 60 = 126. The check is exact, so rounding that piled up over the steps and moved the
    // callback by one frame would fail it.
    EXPECT_EQ(calledOn, 126);
}

TEST_F(Composition, ScaleSetAtOnceThenBackInASequence) {
    // The gun's recoil: scale to (1, 1.75) at once, back to (1, 1) in 0.075 s.
    Node* node = addNode();
    node->runAction(Sequence::create(ScaleTo::create(0, 1, 1.75f), ScaleTo::create(0.075f, 1, 1)));
    frames(1);
    // After 1/60 s of 0.075 s the way back is about 22% done: 1.75 - 0.75 * 0.22 = 1.58. Five
    // frames, 0.083 s, complete it.
    EXPECT_GT(node->getScaleY(), 1.5f);
    frames(4);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(Composition, EmptyAndNullMembersAreHarmless) {
    Node* node = addNode();
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    // The null member is passed over and the fade beside it still runs, reaching 0 after six
    // frames.
    node->runAction(
        Sequence::create(std::vector<FiniteTimeAction*>{nullptr, FadeOut::create(0.1f)}));
    node->runAction(Spawn::create(std::vector<FiniteTimeAction*>{}));
    // Wrappers around a single action have nothing to run without it, so they give null instead of
    // an empty action.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composition, SpawnRunsAtOnceAndLastsAsLongAsItsLongestAction) {
    Node* node = addNode();
    auto* spawn = Spawn::create(FadeTo::create(0.2f, 0), MoveTo::create(0.5f, Vec2(40, 0)));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    frames(6);
    EXPECT_NEAR(node->getOpacity(), 128, 1); // half-way
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    // The finished fade is left alone while the move goes on.
    node->setOpacity(99);
    frames(6);
    // A spawn that went on applying the fade's end value would have put this back to 0.
    EXPECT_EQ(node->getOpacity(), 99);
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composition, RepeatRestartsItsActionEachRound) {
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3));
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4); // the second round begins
    // Frame 17 of 18: the third round is still under way, and the next frame ends it.
    frames(11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    // Each MoveBy round starts where the last one ended, so three rounds add up to 30.
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composition, RepeatOfASequenceWithACallbackCountsRoundsInOneLongStep) {
    Node* node = addNode();
    int calls = 0;
    // The freeze overlay's blink: three times fade to 150 and back.
    node->runAction(Repeat::create(Sequence::create(FadeTo::create(0.41666666f, 150),
                                                    FadeTo::create(0.41666666f, 255),
                                                    CallFunc::create([&] { ++calls; })),
                                   3));
    // A round lasts about 0.833 s, so 1 s ends one round and leaves some 0.167 s for the second.
    frames(1, 1.0f);
    EXPECT_EQ(calls, 1);
    // The 5 s far exceed the 1.5 s still to run; the count must stop at 3.
    frames(1, 5.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Composition, RepeatOfInstantActionsRunsThemAllAtOnce) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4);
    // Zero rounds must not run the callback even once.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    frames(1);
    EXPECT_EQ(calls, 4);
}

TEST_F(Composition, RepeatForeverKeepsItsCadence) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    // 600 frames are 10 s, or 100 rounds of 0.1 s; time lost at each restart would leave the count
    // short.
    frames(600);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Composition, RepeatForeverOfTheBlinkingLabel) {
    // "TAP TO SHOOT": fade to 50 in 0.5 s, to 255 in 0.5 s, wait 0.1 s, forever.
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        FadeTo::create(0.5f, 50), FadeTo::create(0.5f, 255), DelayTime::create(0.1f))));
    // A round is 66 frames: 30 to fade down, then 30 to fade up and 6 to wait. The exact opacities
    // over twenty rounds show that the cadence does not drift.
    for (int round = 0; round < 20; ++round) {
        frames(30);
        EXPECT_EQ(node->getOpacity(), 50) << "round " << round;
        frames(36);
        EXPECT_EQ(node->getOpacity(), 255) << "round " << round;
    }
}

TEST_F(Composition, RepeatForeverCarriesOvershootIntoTheNextRound) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
    // Two whole rounds give 20, and the 0.5 s left over moves the third half-way, to 25.
    frames(1, 2.5f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
}

TEST_F(Composition, RepeatForeverOfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // A round of no length uses up none of the step, so carrying the rest onward would never end;
    // one round per frame is the rule.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(Composition, AClonedActionRunsOnItsOwn) {
    Node* a = addNode();
    Node* b = addNode();
    int calls = 0;
    auto* original =
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }));
    a->runAction(original);
    frames(15);
    // Cloned while the original is half-way; the clone still starts from its own beginning, so b
    // is at 5 when a is at 10. Both callbacks add to the same counter.
    b->runAction(original->clone());
    frames(15);
    EXPECT_EQ(a->getPositionX(), 10.0f);
    EXPECT_NEAR(b->getPositionX(), 5.0f, 1e-3);
    EXPECT_EQ(calls, 1);
    frames(15);
    EXPECT_EQ(b->getPositionX(), 10.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Composition, ARunningActionCannotRunTwice) {
    Node* a = addNode();
    Node* b = addNode();
    Action* move = a->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    b->runAction(move);
    // The sink refers to the local lines, so it must be removed before the test returns.
    setLogSink(nullptr);
    // The second run is refused with one log line, and the action stays with its first target.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), a);
}

} // namespace
