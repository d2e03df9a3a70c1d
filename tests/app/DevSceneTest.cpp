// The development scene: the round starts at once and touches are routed
// as the game scene routes them (the top and bottom 5 % are ignored).
#include "app/DevScene.h"

#include "../gameplay/FieldFixture.h"

#include "gameplay/Gameplayb2d.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace plinkzar;

namespace {

class DevSceneTest : public EngineWithData {
protected:
    void SetUp() override {
        EngineWithData::SetUp();
        scene_ = DevScene::create();
        ASSERT_NE(scene_, nullptr);
        engine::Director::getInstance().runWithScene(scene_);
        frames(2);
    }
    void touchAt(float fx, float fy) {
        auto& input = engine::Director::getInstance().getEventDispatcher();
        engine::Vec2 p(720 * fx, 1280 * fy);
        input.dispatchTouchBegan(0, p);
        input.dispatchTouchEnded(0, p);
    }
    TraceRecorder trace_;
    DevScene* scene_ = nullptr;
};

TEST_F(DevSceneTest, RoundStartsAtOnce) {
    EXPECT_TRUE(scene_->getField()->getIs_started());
    EXPECT_TRUE(scene_->getField()->isReadyToFire());
}

struct EdgeCase {
    const char* name;
    float y;
    bool fires;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class DevSceneEdgeTest : public DevSceneTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DevSceneEdgeTest, EdgeTouchesAreIgnored) {
    touchAt(0.5f, GetParam().y);
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), GetParam().fires ? 1u : 0u);
    // An ignored touch leaves the hint and the gun as they were.
    EXPECT_EQ(scene_->getField()->getWaitingFirstTap(), !GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Heights, DevSceneEdgeTest,
                         ::testing::Values(EdgeCase{"Bottom", 0.03f, false},
                                           EdgeCase{"Top", 0.97f, false},
                                           EdgeCase{"LowPlayArea", 0.06f, true},
                                           EdgeCase{"Middle", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevSceneTest, AutoplayFiresWheneverTheGunIsReady) {
    for (int i = 0; i < 1500; ++i) {
        scene_->autoplayStep();
        frames(1);
    }
    auto fired = TraceRecorder::events("volley_fired").size();
    EXPECT_GE(fired, 2u);
    EXPECT_GE(TraceRecorder::events("reloaded").size(), fired);
}

} // namespace
