// The easing curves at their key points and known values, and the ease
// actions wrapped around other actions.
#include "engine/actions/Easing.h"
#include "ActionFixture.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// Checks the easing functions as plain maths first, then the ease actions that feed an inner
// action with the bent time. Each curve is tested at chosen points with a small tolerance, but
// exactly at 0 and 1, because the actions rely on those ends to land on their exact values. The
// action tests then run a node through the fixture's frames and look at the values on the way, the
// overshoot and the end. They also cover easing around a sequence, inside a repeat, and in clones.
struct CurvePoint {
    std::string name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

// The time is printed too, since several points share one curve name.
void PrintTo(const CurvePoint& p, std::ostream* os) {
    *os << p.name << " at " << p.t;
}

class EasingCurve : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(EasingCurve, HasTheKnownValue) {
    const CurvePoint& p = GetParam();
    EXPECT_NEAR(p.curve(p.t), p.expected, 1e-5) << p.name << " at " << p.t;
}

// Taking std::function gives every entry the same type, although each lambda has a type of its
// own.
CurvePoint point(std::string name, std::function<float(float)> curve, float t, float expected) {
    return {std::move(name), std::move(curve), t, expected};
}

// The rate here is 2.2, while out2 and inOut2 use 2.0; the expected values below depend on this.
const auto in2 = [](float t) { return easing::in(t, 2.2f); };
const auto out2 = [](float t) { return easing::out(t, 2.0f); };
const auto inOut2 = [](float t) { return easing::inOut(t, 2.0f); };
const auto inOut09 = [](float t) { return easing::inOut(t, 0.9f); };
const auto elastic03 = [](float t) { return easing::elasticOut(t, 0.3f); };
const auto elastic06 = [](float t) { return easing::elasticOut(t, 0.6f); };
const auto bounce = [](float t) { return easing::bounceOut(t); };

// The expected values follow from the rates. Ease-out at 0.25 with rate 2 is the square root, 0.5.
// In-out bends each half: at 0.25 it is half of 0.5 squared, 0.125, and at 0.75 the mirror image,
// 0.875. A rate of 0 has no usable curve, so the time comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurve,
    ::testing::Values(
        point("in", in2, 0.5f, std::pow(0.5f, 2.2f)),
        point(
            "in", [](float t) { return easing::in(t, 3); }, 0.5f, 0.125f),
        point("out", out2, 0.25f, 0.5f),
        point(
            "out", [](float t) { return easing::out(t, 2.2f); }, 0.5f, std::pow(0.5f, 1 / 2.2f)),
        point("inOut", inOut2, 0.25f, 0.125f), point("inOut", inOut2, 0.5f, 0.5f),
        point("inOut", inOut2, 0.75f, 0.875f), point("inOut", inOut09, 0.5f, 0.5f),
        point(
            "inOut", [](float t) { return easing::inOut(t, 1); }, 0.3f, 0.3f),
        point("elastic", elastic03, 0.5f, 1.015625f), // 1 + 2^-5 sin(5 pi / 6)
        point("elastic", elastic06, 0.15f, 1.0f),     // a zero of the sine
        point("bounce", bounce, 1 / 2.75f, 1.0f),     // the first landing
        point("bounce", bounce, 0.5f, 0.765625f), point("bounce", bounce, 0.2f, 0.3025f),
        point(
            "linear rate fallback", [](float t) { return easing::in(t, 0); }, 0.4f, 0.4f)));

// Exact on purpose. The bare elastic formula with period 0.3 gives 1 + 2^-10 sin(pi / 6), about
// 1.0005, at t = 1, so an implementation has to treat the ends specially.
TEST(EasingEnds, EveryCurveKeepsZeroAndOneExactly) {
    const std::function<float(float)> curves[] = {
        in2,       out2,      inOut2, inOut09, [](float t) { return easing::inOut(t, 2.3f); },
        elastic03, elastic06, bounce};
    for (const auto& curve : curves) {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
    }
}

TEST(EasingShape, ElasticOvershootsAndBounceStaysBelowOne) {
    float elasticMax = 0, bounceMax = 0;
    for (int i = 1; i < 100; ++i) {
        elasticMax = std::max(elasticMax, easing::elasticOut(i / 100.0f, 0.4f));
        bounceMax = std::max(bounceMax, easing::bounceOut(i / 100.0f));
    }
    EXPECT_GT(elasticMax, 1.0f);
    // Equality is allowed because the bounce touches 1 at each landing.
    EXPECT_LE(bounceMax, 1.0f);
}

using EaseActionTest = ActionFixture;

// A quarter of the time gives an eased 0.125, hence x = 12.5; at half time the curve is back at
// 0.5.
TEST_F(EaseActionTest, EaseInOutBendsAMoveAndEndsExactly) {
    Node* node = addNode();
    node->runAction(EaseInOut::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(EaseActionTest, ElasticPopOvershootsThenSettlesOnTheScale) {
    // Tiles pop in: scale 0, then to their scale in 0.4 s, elastic-out (period 0.6).
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.4f, 0.9f), 0.6f));
    float peak = 0;
    // The scale takes 24 frames, so this covers all but the last. With period 0.6 the curve first
    // crosses 1 at t = 0.15, between frames 3 and 4, and the peak is caught after that.
    for (int i = 0; i < 23; ++i) {
        frames(1);
        peak = std::max(peak, node->getScale());
    }
    EXPECT_GT(peak, 0.9f);
    frames(1);
    EXPECT_EQ(node->getScale(), 0.9f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The actions last 27, 6 and 18 frames and change different properties. The two shorter ones
// finish early, and their end values must stay untouched until the last one is done.
TEST_F(EaseActionTest, BounceOutAndEaseInReachTheirEnds) {
    Node* node = addNode();
    node->runAction(EaseBounceOut::create(ScaleTo::create(0.45f, 0.05f)));
    node->runAction(EaseIn::create(RotateTo::create(0.1f, 30), 2.2f));
    node->runAction(EaseOut::create(MoveTo::create(0.3f, Vec2(5, 5)), 2.2f));
    frames(27);
    EXPECT_EQ(node->getScale(), 0.05f);
    EXPECT_EQ(node->getRotation(), 30.0f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

// The eased time swings above and below 1 before it settles, so the sequence passes its callback's
// position several times. The callback must still run once, and the ten frames after the end at
// frame 30 must not repeat it.
TEST_F(EaseActionTest, AnElasticSequenceRunsItsCallbackOnce) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseElasticOut::create(
        Sequence::create(MoveTo::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })),
        0.3f));
    frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(EaseActionTest, TheRockingVideoButton) {
    // Rotate to 15 in 0.6 s (in-out 2.3), back to 0 in 0.8 s (elastic 0.4),
    // wait 0.5 s, forever: the cycle is 1.9 s and ends at 0.
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        EaseInOut::create(RotateTo::create(0.6f, 15), 2.3f),
        EaseElasticOut::create(RotateTo::create(0.8f, 0), 0.4f), DelayTime::create(0.5f))));
    // In frames the round is 36 + 48 + 30 = 114. At the joints inside a round a tolerance is
    // needed, since the summed float time may fall just before or after the joint.
    frames(36);
    EXPECT_NEAR(node->getRotation(), 15.0f, 1e-3);
    frames(48);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3);
    frames(30);
    EXPECT_EQ(node->getRotation(), 0.0f); // end of the first round: exactly back
    frames(36);
    EXPECT_NEAR(node->getRotation(), 15.0f, 1e-3);
}

// clone() returns the concrete type, so the rate and the period can be read without a cast; the
// duration is that of the wrapped action.
TEST_F(EaseActionTest, ClonesKeepTheirRates) {
    auto* ease = EaseInOut::create(MoveTo::create(1, Vec2(1, 1)), 2.3f);
    EaseInOut* copy = ease->clone();
    EXPECT_EQ(copy->getRate(), 2.3f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1), 0.4f)->clone()->getPeriod(), 0.4f);
}

} // namespace
