// A scale pulse moves its node exactly as the repeat-forever of two eased
// scale-tos it stands for: the same scale, to the bit, in every frame, with
// steady frames, uneven ones, steps longer than a round, and none.
#include "ActionFixture.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

using namespace engine;

namespace {

struct PulseCase {
    const char* name;
    float half, far, near, rate, startScale;
    // 0: steady frames, 1: uneven, 2: uneven with long and empty steps, 3:
    // steady with steps that are negative, not a number, or far longer
    // than the rounds one step may run.
    int steps;
};
void PrintTo(const PulseCase& c, std::ostream* os) {
    *os << c.name;
}

class ScalePulseTest : public ActionFixture, public ::testing::WithParamInterface<PulseCase> {};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_P(ScalePulseTest, ScalesAsTheRepeatedEasedScaleTosDid) {
    const PulseCase& c = GetParam();
    Node* reference = addNode();
    Node* pulsed = addNode();
    reference->setScale(c.startScale);
    pulsed->setScale(c.startScale);
    reference->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(ScaleTo::create(c.half, c.far), c.rate),
                         EaseInOut::create(ScaleTo::create(c.half, c.near), c.rate))));
    pulsed->runAction(ScalePulse::create(c.half, c.far, c.near, c.rate));

    std::mt19937 rng(17);
    std::uniform_real_distribution<float> uneven(0.0f, 0.05f);
    for (int frame = 0; frame < 3000; ++frame) {
        float dt = kFrame;
        if (c.steps >= 1) {
            dt = uneven(rng);
        }
        if (c.steps == 2 && frame % 97 == 0) {
            dt = frame % 2 ? 1.37f : 0.0f;
        }
        if (c.steps == 3 && frame % 53 == 0) {
            const float odd[] = {-0.2f, std::nanf(""), 5000.0f, 1e-9f};
            dt = odd[(frame / 53) % 4];
        }
        frames(1, dt);
        ASSERT_TRUE(sameBits(pulsed->getScaleX(), reference->getScaleX()))
            << "frame " << frame << ": " << pulsed->getScaleX() << " vs " << reference->getScaleX();
        ASSERT_TRUE(sameBits(pulsed->getScaleY(), reference->getScaleY())) << "frame " << frame;
    }
    EXPECT_EQ(pulsed->getNumberOfRunningActions(), 1u) << "it never ends";
}

INSTANTIATE_TEST_SUITE_P(
    Pulses, ScalePulseTest,
    ::testing::Values(PulseCase{"pickup_ring", 0.18f, 1.85f, 1.55f, 1.4f, 1.55f, 0},
                      PulseCase{"starting_elsewhere", 0.18f, 1.85f, 1.55f, 1.4f, 0.7f, 0},
                      PulseCase{"uneven_frames", 0.18f, 0.9f, 0.3f, 2.0f, 0.3f, 1},
                      PulseCase{"long_and_empty_steps", 0.05f, 2.0f, 1.0f, 1.4f, 1.0f, 2},
                      PulseCase{"no_duration", 0.0f, 2.0f, 1.0f, 1.4f, 1.5f, 0},
                      PulseCase{"odd_steps", 0.18f, 1.85f, 1.55f, 1.4f, 1.55f, 3}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, AClonedPulseRunsOnItsOwnNode) {
    Node* a = addNode();
    Node* b = addNode();
    a->setScale(1.0f);
    b->setScale(1.0f);
    ScalePulse* pulse = ScalePulse::create(0.2f, 2.0f, 1.0f, 1.4f);
    a->runAction(pulse);
    frames(6);
    b->runAction(pulse->clone());
    frames(6);
    EXPECT_NE(a->getScaleX(), b->getScaleX()) << "started six frames apart";
    frames(18); // a's round of 0.4 s has ended; b is where a was six frames ago
    EXPECT_GT(a->getScaleX(), 1.0f);
    EXPECT_GE(b->getScaleX(), 1.0f);
    EXPECT_LE(b->getScaleX(), 2.0f);
}

} // namespace
