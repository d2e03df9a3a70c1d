// The burst particles fly as the engine's actions flew them: the same place,
// size and opacity in every frame, gone once they have shrunk to nothing
// (at the latest when the actions would have ended); they are drawn by
// one batch per z-order on the field, in launch order, and keep flying while
// the round is paused.
#include "FieldFixture.h"

#include "gameplay/BurstParticles.h"

#include "engine/actions/Actions.h"
#include "engine/scene/QuadBatch.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

namespace {

struct FlightCase {
    const char* name;
    float moveTime, shrinkTime, fadeTime;
};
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
    if (c.fadeTime > 0) {
        parts.push_back(engine::FadeTo::create(c.fadeTime, 0));
    }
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
    engine::RefPtr<engine::Sprite> keepReference(reference);

    BurstParticles particles(*field_);
    BurstParticles::Flight flight;
    flight.target = target;
    flight.moveTime = c.moveTime;
    flight.shrinkTime = c.shrinkTime;
    flight.fadeTime = c.fadeTime;
    particles.square(centre, 9, engine::Color3B::white(), 1, flight);
    const engine::QuadBatch* batch = particles.getBatch(1);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), field_);
    EXPECT_EQ(batch->getLocalZOrder(), 1);

    bool left = false;
    for (int frame = 0; frame < 200 && reference->getParent(); ++frame) {
        SCOPED_TRACE(frame);
        if (batch->getQuads().empty()) {
            // Taken off once it has shrunk to nothing: from then on the
            // reference shows nothing either.
            left = true;
            EXPECT_EQ(reference->getScaleX(), 0.0f);
            EXPECT_EQ(reference->getScaleY(), 0.0f);
            frames(1);
            continue;
        }
        ASSERT_FALSE(left) << "a particle that left never comes back";
        const engine::QuadBatch::Quad& q = batch->getQuads()[0];
        EXPECT_NEAR(q.position.x, reference->getPositionX(), 2e-3f);
        EXPECT_NEAR(q.position.y, reference->getPositionY(), 2e-3f);
        EXPECT_NEAR(q.scaleX, reference->getScaleX(), 1e-4f);
        EXPECT_NEAR(q.scaleY, reference->getScaleY(), 1e-4f);
        EXPECT_EQ(q.size, reference->getContentSize());
        EXPECT_EQ(q.opacity, reference->getOpacity());
        frames(1);
    }
    EXPECT_EQ(reference->getParent(), nullptr);
    EXPECT_TRUE(batch->getQuads().empty()) << "gone at the latest with the reference";
    EXPECT_EQ(left, c.shrinkTime < std::max(c.moveTime, c.fadeTime))
        << "early exactly when the shrink ends first";
    EXPECT_EQ(particles.getFlyingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Flights, BurstParticlesTest,
                         ::testing::Values(FlightCase{"tile_square", 1.7f, 0.9f, 0.0f},
                                           FlightCase{"pickup_dot", 0.8f, 0.45f, 0.0f},
                                           FlightCase{"shrink_longest", 0.3f, 1.1f, 0.0f},
                                           FlightCase{"landing_dust", 1.2f, 0.5f, 1.8f}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             return std::string(info.param.name);
                         });

using BurstLayers = FieldTest;

TEST_F(BurstLayers, OneBatchPerZOrderInLaunchOrderFlyingWhileTheRoundIsPaused) {
    BurstParticles particles(*field_);
    BurstParticles::Flight flight;
    flight.target = {100, 100};
    flight.moveTime = 0.2f;
    flight.shrinkTime = 0.2f;
    for (int i = 0; i < 5; ++i) {
        particles.square({200.0f + float(i), 200}, 4, engine::Color3B::white(), 1, flight);
    }
    flight.moveTime = 0.5f;
    flight.shrinkTime = 0.5f;
    particles.square({50, 50}, 7, engine::Color3B{255, 0, 0}, 10, flight);
    const engine::QuadBatch* squares = particles.getBatch(1);
    const engine::QuadBatch* dust = particles.getBatch(10);
    ASSERT_NE(squares, nullptr);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->getLocalZOrder(), 10);
    ASSERT_EQ(squares->getQuads().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(squares->getQuads()[size_t(i)].position.x, 200.0f + float(i))
            << "in launch order";
    }
    const engine::QuadBatch::Quad& square = dust->getQuads()[0];
    EXPECT_EQ(dust->getTexture(square.texture), nullptr) << "a plain square";
    EXPECT_EQ(square.size, engine::Size(7, 7));
    EXPECT_EQ(square.scaleX, 1.0f);
    EXPECT_EQ(square.color, (engine::Color3B{255, 0, 0}));

    field_->setIs_paused(true); // the round stops; the particles do not
    frames(20);
    EXPECT_TRUE(squares->getQuads().empty());
    EXPECT_EQ(particles.getFlyingCount(), 1u);
    frames(20);
    EXPECT_EQ(particles.getFlyingCount(), 0u);
    particles.square({10, 10}, 4, engine::Color3B::white(), 1, flight);
    EXPECT_EQ(particles.getBatch(1), squares) << "the batch stays for later bursts";
    const auto& children = field_->getChildren();
    EXPECT_EQ(std::count(children.begin(), children.end(), squares), 1) << "added once";
}

// A dot is the circle picture sized to its width; without the picture it
// flies as long and shows nothing.
TEST_F(BurstLayers, ADotIsTheCirclePictureSizedToItsWidth) {
    const std::string assets = std::string(PLINKZAR_BINARY_DIR) + "/assets";
    if (!std::filesystem::exists(assets + "/HD/circle_0.png")) {
        GTEST_SKIP() << "assets not built";
    }
    auto& files = engine::FileUtils::getInstance();
    const std::string oldRoot = files.getResourceRoot();
    const std::vector<std::string> oldPaths = files.getSearchPaths();
    BurstParticles::Flight flight;
    flight.moveTime = 0.5f;
    for (bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture);
        if (withPicture) {
            files.setResourceRoot(assets);
            files.setSearchPaths({"HD"});
        }
        BurstParticles particles(*field_);
        particles.dot({200, 200}, 12, engine::Color3B::white(), 1, flight);
        const engine::QuadBatch::Quad& q = particles.getBatch(1)->getQuads()[0];
        engine::Texture2D* picture = particles.getBatch(1)->getTexture(q.texture);
        EXPECT_EQ(picture != nullptr, withPicture);
        if (picture) {
            EXPECT_EQ(q.size, picture->getContentSize());
            EXPECT_FLOAT_EQ(q.size.width * q.scaleX, 12.0f);
            EXPECT_EQ(q.scaleX, q.scaleY);
        } else {
            EXPECT_EQ(q.size, engine::Size()) << "nothing to show";
        }
    }
    files.setResourceRoot(oldRoot);
    files.setSearchPaths(oldPaths);
}

} // namespace
