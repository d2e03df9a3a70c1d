// The pooled burst particles fly as the engine's actions flew them: the same
// place, size and opacity in every frame, gone in the same frame; and their
// sprites come back from the pool for later bursts.
#include "FieldFixture.h"

#include "gameplay/BurstParticles.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <ostream>
#include <vector>

namespace {

// Flies a pooled particle beside a reference sprite that runs engine actions, and compares the two
// after each frame. A case gives the times of the move, the shrink and the fade, and both sprites
// start from the same place in the same frame. A second test lands five dots while the round is
// paused, then launches a square to see that a used sprite comes back with nothing left of its
// earlier flight.
struct FlightCase {
    const char* name;
    float moveTime, shrinkTime, fadeTime;
};
// GoogleTest finds this by the type of its argument, so a failing case is shown by name and not as
// raw bytes.
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class BurstParticlesTest : public FieldTest, public ::testing::WithParamInterface<FlightCase> {};

// What the bursts ran before the pool: a spawn of an eased move, an eased
// shrink and maybe a fade, then a remove.
void flyWithActions(engine::Node* node, engine::Vec2 target, const FlightCase& c) {
    std::vector<engine::FiniteTimeAction*> parts = {
        engine::EaseOut::create(engine::MoveTo::create(c.moveTime, target), 2.2f),
        engine::EaseInOut::create(engine::ScaleTo::create(c.shrinkTime, 0.0f), 2.2f)};
    // A fade time of 0 means no fade at all: the opacity then stays as it is until the sprite is
    // removed.
    if (c.fadeTime > 0) {
        parts.push_back(engine::FadeTo::create(c.fadeTime, 0));
    }
    // The spawn lasts as long as its longest part, and only then does the removal run:
    // landing_dust stops moving at 1.2 s but goes after its fade of 1.8 s.
    node->runAction(
        engine::Sequence::create(engine::Spawn::create(parts), engine::RemoveSelf::create()));
}

TEST_P(BurstParticlesTest, FliesFrameByFrameAsTheActionsDid) {
    const FlightCase& c = GetParam();
    const engine::Vec2 centre(300, 700);
    const engine::Vec2 target(420, 610);
    engine::Sprite* reference = engine::Sprite::create();
    reference->setTextureRect(engine::Rect(0, 0, 9, 9));
    reference->setPosition(centre);
    field_->addChild(reference, 1);
    flyWithActions(reference, target, c);
    // The field lets go of the sprite when the actions remove it; this reference keeps it readable
    // for the loop condition and the checks after it.
    engine::RefPtr<engine::Sprite> keepReference(reference);

    BurstParticles particles(*field_);
    BurstParticles::Flight flight;
    flight.target = target;
    flight.moveTime = c.moveTime;
    flight.shrinkTime = c.shrinkTime;
    flight.fadeTime = c.fadeTime;
    // No frame runs between the start of the actions and this launch, so both flights have the
    // same age at every comparison.
    engine::Sprite* particle = particles.square(centre, 9, engine::Color3B::white(), 1, flight);

    // The limit of 200 only stops a reference that never leaves; the parent check after the loop
    // then fails.
    for (int frame = 0; frame < 200 && reference->getParent(); ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(particle->getParent(), field_) << "still flying, as the reference is";
        EXPECT_NEAR(particle->getPositionX(), reference->getPositionX(), 2e-3f);
        EXPECT_NEAR(particle->getPositionY(), reference->getPositionY(), 2e-3f);
        EXPECT_NEAR(particle->getScaleX(), reference->getScaleX(), 1e-4f);
        EXPECT_NEAR(particle->getScaleY(), reference->getScaleY(), 1e-4f);
        EXPECT_EQ(particle->getOpacity(), reference->getOpacity());
        frames(1);
    }
    EXPECT_EQ(reference->getParent(), nullptr);
    // The loop ends with the first frame that finds the reference gone, so a particle landing even
    // one frame later fails here.
    EXPECT_EQ(particle->getParent(), nullptr) << "gone in the same frame";
    EXPECT_EQ(particles.getFlyingCount(), 0u);
    EXPECT_EQ(particles.getIdleCount(), 1u);
}

// The cases differ in which part ends last and so sets the moment of removal: the move in
// tile_square (1.7 s), the shrink in shrink_longest (1.1 s), the fade in landing_dust (1.8 s).
INSTANTIATE_TEST_SUITE_P(Flights, BurstParticlesTest,
                         ::testing::Values(FlightCase{"tile_square", 1.7f, 0.9f, 0.0f},
                                           FlightCase{"pickup_dot", 0.8f, 0.45f, 0.0f},
                                           FlightCase{"shrink_longest", 0.3f, 1.1f, 0.0f},
                                           FlightCase{"landing_dust", 1.2f, 0.5f, 1.8f}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names.
                             return std::string(info.param.name);
                         });

using BurstPool = FieldTest;

TEST_F(BurstPool, LandedSpritesFlyAgainAndKeepOnWhileTheRoundIsPaused) {
    BurstParticles particles(*field_);
    BurstParticles::Flight flight;
    flight.target = {100, 100};
    flight.moveTime = 0.2f;
    flight.shrinkTime = 0.2f;
    std::vector<engine::Sprite*> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(particles.dot({200, 200}, 12, engine::Color3B::white(), 1, flight));
    }
    field_->setIs_paused(true); // the round stops; the particles do not
    frames(20);
    EXPECT_EQ(particles.getFlyingCount(), 0u);
    EXPECT_EQ(particles.getIdleCount(), 5u);
    engine::Sprite* again = particles.square({50, 50}, 7, engine::Color3B{255, 0, 0}, 10, flight);
    // Any of the five will do; the order in which the pool hands them out is left open.
    EXPECT_NE(std::find(first.begin(), first.end(), again), first.end()) << "from the pool";
    EXPECT_EQ(again->getTexture(), nullptr) << "a square, no longer a dot";
    EXPECT_EQ(again->getContentSize(), engine::Size(7, 7));
    // The dot had shrunk to nothing and lay at z order 1, so a launch has to set scale, order,
    // size and texture afresh.
    EXPECT_EQ(again->getScaleX(), 1.0f);
    EXPECT_EQ(again->getLocalZOrder(), 10);
    EXPECT_EQ(again->getOpacity(), 255);
}

} // namespace
