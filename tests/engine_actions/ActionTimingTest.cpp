// End values and timing of the single actions: on which frame an action ends,
// that it ends on its exact end value, and what it shows on the way.
#include "ActionFixture.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs actions on a node for a counted number of frames and compares the node's state just before
// the end, at the end and at points between. The two parameterised suites share one pattern: start
// an action, run every frame but the last, check that the end is not reached, then run the last
// frame and compare exactly. The tests after them trace single runs with hand-worked values. Start
// values are set before runAction, because the moves take their start there and not in their first
// step; two tests change the position afterwards to show this. Frame counts assume the fixture's
// 1/60 s step unless a dt is passed.
struct TimingCase {
    float duration;
    float dt;
    int frames; // the step on which the action is done
};

class ActionEndFrame : public ActionFixture, public ::testing::WithParamInterface<TimingCase> {};

// The end frame is the duration divided by dt, rounded up, and at least 1. For example, 0.075 s at
// 1/60 s is 4.5 frames, so the move is still running after 4 and done on the 5th. The whole-number
// cases, such as 0.35 s being 21 frames, check that float error in the summed steps does not push
// the end a frame early or late.
TEST_P(ActionEndFrame, MoveToEndsOnItsFrameExactlyOnTheTarget) {
    const TimingCase c = GetParam();
    Node* node = addNode();
    node->setPosition(3.0f, -7.0f);
    const Vec2 end(123.456f, 78.9f);
    node->runAction(MoveTo::create(c.duration, end));

    // For the zero duration this runs no frame at all, yet the action still counts as running: it
    // finishes in its first step, not in runAction.
    frames(c.frames - 1, c.dt);
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u) << "done a frame early";
    if (c.duration > 0) {
        EXPECT_NE(node->getPosition(), end);
    }
    frames(1, c.dt);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not done on its frame";
    // Exact comparison on purpose: the last step has to write the target itself, not a value
    // interpolated close to it.
    EXPECT_EQ(node->getPosition(), end);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, ActionEndFrame,
    ::testing::Values(TimingCase{0.5f, 1.0f / 60, 30}, TimingCase{1.0f, 1.0f / 60, 60},
                      TimingCase{0.075f, 1.0f / 60, 5}, TimingCase{0.35f, 1.0f / 60, 21},
                      TimingCase{2.1f, 1.0f / 60, 126}, TimingCase{0.3f, 0.1f, 3},
                      TimingCase{0.1f, 1.0f / 30, 3}, TimingCase{0.0f, 1.0f / 60, 1}));

// Every interpolating action lands exactly on its end value after 0.5 s of
// 1/60 s frames, and not before.
struct EndValueCase {
    std::string name;
    // Runs before the action is started, so that the action picks up these start values.
    std::function<void(Node*)> prepare;
    // A factory rather than a finished action, because the parameters are built when the tests are
    // registered, before SetUp has reset the Director and started the scene.
    std::function<FiniteTimeAction*()> make;
    // Must be false one frame before the end, so the start state has to differ from the end by
    // more than rounding hides. FadeTo to 170 from 255 is still at about 173 on frame 29.
    std::function<bool(const Node*)> atEnd;
};

// Names the case in test output (the default prints the object's bytes,
// addresses included, so the names would change from run to run).
void PrintTo(const EndValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionEndValue : public ActionFixture, public ::testing::WithParamInterface<EndValueCase> {};

TEST_P(ActionEndValue, ReachesTheExactEndValueOnTheLastFrame) {
    const EndValueCase& c = GetParam();
    Node* node = addNode();
    c.prepare(node);
    node->runAction(c.make());
    frames(29);
    EXPECT_FALSE(c.atEnd(node));
    frames(1);
    EXPECT_TRUE(c.atEnd(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The last argument makes each case's name part of the test name, so names have to be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEndValue,
    ::testing::Values(EndValueCase{"MoveBy", [](Node* n) { n->setPosition(0.1f, 0.2f); },
                                   [] { return MoveBy::create(0.5f, Vec2(10.3f, -4.7f)); },
                                   [](const Node* n) {
                                       // The sum is formed in float from start and delta, as an
                                       // exact comparison needs; a literal 10.4f could differ in
                                       // the last bit.
                                       return n->getPosition() == Vec2(0.1f + 10.3f, 0.2f - 4.7f);
                                   }},
                      EndValueCase{"ScaleToUniform", [](Node* n) { n->setScale(0.3f); },
                                   [] { return ScaleTo::create(0.5f, 1.55f); },
                                   [](const Node* n) {
                                       return n->getScaleX() == 1.55f && n->getScaleY() == 1.55f;
                                   }},
                      EndValueCase{"ScaleToXY", [](Node*) {},
                                   [] { return ScaleTo::create(0.5f, 1.0f, 1.75f); },
                                   [](const Node* n) {
                                       return n->getScaleX() == 1.0f && n->getScaleY() == 1.75f;
                                   }},
                      EndValueCase{"ScaleBy", [](Node* n) { n->setScale(0.5f, 3.0f); },
                                   [] { return ScaleBy::create(0.5f, 2.0f); },
                                   [](const Node* n) {
                                       // ScaleBy multiplies each axis by the factor: 0.5 * 2 = 1
                                       // and 3 * 2 = 6.
                                       return n->getScaleX() == 1.0f && n->getScaleY() == 6.0f;
                                   }},
                      EndValueCase{"RotateTo", [](Node* n) { n->setRotation(-15.0f); },
                                   [] { return RotateTo::create(0.5f, -25.0f); },
                                   [](const Node* n) { return n->getRotation() == -25.0f; }},
                      EndValueCase{"RotateBy", [](Node* n) { n->setRotation(10.0f); },
                                   [] { return RotateBy::create(0.5f, 720.0f); },
                                   [](const Node* n) { return n->getRotation() == 730.0f; }},
                      EndValueCase{"FadeTo", [](Node*) {}, [] { return FadeTo::create(0.5f, 170); },
                                   [](const Node* n) { return n->getOpacity() == 170; }},
                      EndValueCase{"FadeIn", [](Node* n) { n->setOpacity(0); },
                                   [] { return FadeIn::create(0.5f); },
                                   [](const Node* n) { return n->getOpacity() == 255; }},
                      EndValueCase{"FadeOut", [](Node*) {}, [] { return FadeOut::create(0.5f); },
                                   [](const Node* n) { return n->getOpacity() == 0; }},
                      EndValueCase{"TintTo", [](Node*) {},
                                   [] { return TintTo::create(0.5f, 252, 178, 0); },
                                   [](const Node* n) {
                                       return n->getColor() == Color3B{252, 178, 0};
                                   }}),
    [](const ::testing::TestParamInfo<EndValueCase>& info) { return info.param.name; });

using ActionValues = ActionFixture;

// Fifteen of sixty frames is a quarter of the way, so x is 100 / 4 = 25 and red is 200 / 4 = 50.
// Positions get a tolerance for the summed float time, while opacity and colour are whole numbers
// and compare exactly.
TEST_F(ActionValues, InterpolateLinearlyOnTheWay) {
    Node* node = addNode();
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(MoveTo::create(1.0f, Vec2(100, 50)));
    node->runAction(FadeTo::create(1.0f, 255));
    node->runAction(TintTo::create(1.0f, 200, 100, 0));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 12.5f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 64); // 63.75 rounded
    EXPECT_EQ(node->getColor(), (Color3B{50, 25, 0}));
}

// From 350 to 10 the short way is +20 degrees, so the rotation passes 360 without wrapping. Only
// the last step replaces the running value, which would be 370, with the 10 that was asked for.
TEST_F(ActionValues, RotateToTurnsTheShortWayAndReadsTheGivenAngle) {
    Node* node = addNode();
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    frames(30);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3); // 10 degrees on, not 170 back
    frames(30);
    EXPECT_EQ(node->getRotation(), 10.0f);
}

// Each move has to add its own share to the current position. If it wrote start plus delta
// instead, the move stepped last would put the other's axis back to 0.
TEST_F(ActionValues, TwoMoveByAtOnceAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 40)));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3);
}

// Writing the start plus the delta would end at (15, 10) and lose the outside change.
TEST_F(ActionValues, MoveByKeepsMovementFromOutside) {
    Node* node = addNode();
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(0.5f, Vec2(5, 0)));
    node->setPosition(50, 10); // after runAction: not seen by the action's start
    frames(30);
    // MoveBy keeps outside movement: start 10 moved by 40, plus its own 5.
    EXPECT_EQ(node->getPosition(), Vec2(55, 10));
}

TEST_F(ActionValues, AFirstStepOfZeroAppliesTheStart) {
    Node* node = addNode();
    node->setPosition(20, 0);
    Action* move = node->runAction(MoveTo::create(1.0f, Vec2(80, 0)));
    node->setPosition(0, 0);
    // Steps the action directly, without the loop. No time passes, but the step still writes the
    // value for time 0, which is the start of 20 taken in runAction, over the 0 set since.
    move->step(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_FALSE(move->isDone());
}

// A radial progress display stand-in.
class ProgressNode : public Node, public ProgressTarget {
public:
    // The autorelease pool holds the new node's first reference and lets go at the end of a frame,
    // so add the node to a parent before running frames.
    static ProgressNode* create() {
        auto* node = new ProgressNode();
        node->init();
        node->autorelease();
        return node;
    }
    void setPercentage(float p) override { percentage_ = p; }
    float getPercentage() const override { return percentage_; }

private:
    // Starts full, and setPercentage stores what it is given without clamping.
    float percentage_ = 100;
};

// The delay takes 30 frames and the ring 300. After 30 + 150 frames the ring is half down, at 50;
// after 329 it is one frame short. Frame 330 both sets the exact 0 and runs the callback, with no
// extra frame between the parts of the sequence.
TEST_F(ActionValues, ProgressFromToRunsTheRingDownAfterItsDelay) {
    ProgressNode* ring = ProgressNode::create();
    scene_->addChild(ring);
    bool timedOut = false;
    ring->runAction(Sequence::create(DelayTime::create(0.5f), ProgressFromTo::create(5.0f, 100, 0),
                                     CallFunc::create([&] { timedOut = true; })));
    frames(30 + 150);
    EXPECT_NEAR(ring->getPercentage(), 50.0f, 1e-3);
    frames(149);
    EXPECT_FALSE(timedOut);
    frames(1);
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(ring->getPercentage(), 0.0f);
}

// Halfway from 40 to 60 is 50. Starting from 0 would show 30, and from the node's initial 100 it
// would show 80.
TEST_F(ActionValues, ProgressToStartsFromTheShownPercentage) {
    ProgressNode* ring = ProgressNode::create();
    scene_->addChild(ring);
    ring->setPercentage(40);
    ring->runAction(ProgressTo::create(1.0f, 60));
    frames(30);
    EXPECT_NEAR(ring->getPercentage(), 50.0f, 1e-3);
}

// A plain Node is not a ProgressTarget, so there is nothing to write to. The action must still use
// up its 0.5 s, or the callback would come before frame 30.
TEST_F(ActionValues, ProgressOnAPlainNodeChangesNothingButKeepsTime) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        Sequence::create(ProgressTo::create(0.5f, 10), CallFunc::create([&] { ++calls; })));
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionValues, InstantActionsActAtTheFirstStep) {
    Node* node = addNode();
    node->runAction(Hide::create());
    node->runAction(Place::create(Vec2(7, 8)));
    // runAction alone does not step the action, so the node is still visible until the next frame.
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Both durations behave like zero: the first step lands on the end value. Without this, a NaN
// could spread through the time fraction into the node's values.
TEST_F(ActionValues, NegativeOrNonFiniteDurationsActAtOnce) {
    Node* node = addNode();
    node->runAction(MoveTo::create(-1.0f, Vec2(5, 5)));
    node->runAction(FadeTo::create(NAN, 9));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getOpacity(), 9);
}

} // namespace
