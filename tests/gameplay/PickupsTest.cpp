// Collecting pickups through the contact handler: what every pickup does on
// collection, and what each kind does on top of it.
#include "TilesFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldTag.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using PickupsTest = TilesFieldTest;

struct KindCase {
    const char* name;
    BLOCK_TYPE type;
    bool spriteStays; // for its own exit
    const char* trace;
    const char* detail; // in the trace line
};
// Test output names the case (the default prints its bytes).
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryPickupTest : public PickupsTest, public ::testing::WithParamInterface<KindCase> {};

// Whichever the kind: off the board at once, finished, its body going, and
// a second contact in the same frame does nothing more.
TEST_P(EveryPickupTest, ACollectedPickupLeavesTheBoardOnce) {
    const KindCase& c = GetParam();
    BlockObject* pickup = place(c.type, 1, {100, 900});
    contact(lead(), pickup);
    EXPECT_FALSE(listed(pickup));
    EXPECT_EQ(getFieldTag(*pickup), FieldTag::Finished);
    EXPECT_TRUE(pickup->isRemoveBodyPending());
    EXPECT_EQ(pickup->isRemoveSpritePending(), !c.spriteStays);
    ASSERT_EQ(TraceRecorder::events(c.trace).size(), 1u);
    EXPECT_NE(TraceRecorder::events(c.trace)[0].find(c.detail), std::string::npos);
    contact(pickup, lead());
    EXPECT_EQ(TraceRecorder::events(c.trace).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryPickupTest,
    ::testing::Values(
        KindCase{"Coin", BLOCK_TYPE_COIN, true, "coin_collected", "\"x\":"},
        KindCase{"Ball", BLOCK_TYPE_BALL, false, "ball_collected", "\"balls\":4"},
        KindCase{"Freeze", BLOCK_TYPE_FREEZE, false, "powerup", "\"type\":\"freeze\""},
        KindCase{"Multiple", BLOCK_TYPE_MULTIPLE, false, "powerup", "\"type\":\"multiple\""},
        KindCase{"Fireball", BLOCK_TYPE_FIREBALL, false, "powerup", "\"type\":\"fireball\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupsTest, ACoinIsReportedAtOnceWhereItWasAndGrowsAway) {
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {100, 900});
    const float width = coin->getContentSize().width * coin->getScaleX();
    engine::RefPtr<BlockObject> held(coin);
    contact(lead(), coin);
    ASSERT_EQ(delegate_.coins.size(), 1u);
    EXPECT_EQ(delegate_.coins[0].position, field_->convertToWorldSpace({100, 900}));
    EXPECT_FLOAT_EQ(delegate_.coins[0].width, width);
    frames(10);
    EXPECT_GT(coin->getScaleX(), coin->getBaseScale()) << "it grows as it fades";
    EXPECT_LT(coin->getOpacity(), 255);
    frames(20);
    EXPECT_EQ(coin->getParent(), nullptr);
}

TEST_F(PickupsTest, APowerupIsTracedWhereItWasTaken) {
    // In world points, so that its collect effect can be found in a
    // screenshot.
    BlockObject* pickup = place(BLOCK_TYPE_FREEZE, 1, {100, 900});
    const engine::Vec2 world = field_->convertToWorldSpace({100, 900});
    contact(lead(), pickup);
    const auto events = TraceRecorder::events("powerup");
    ASSERT_EQ(events.size(), 1u);
    char where[64];
    std::snprintf(where, sizeof where, "\"x\":%.3f,\"y\":%.3f", world.x, world.y);
    EXPECT_NE(events[0].find(where), std::string::npos) << events[0];
}

TEST_F(PickupsTest, ACoinTakenByAPowerupBallIsReportedLikeAnyCoin) {
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {100, 900});
    contact(coin, launchPowerupBalls({360, 300}).front());
    EXPECT_EQ(delegate_.coins.size(), 1u);
}

TEST_F(PickupsTest, ABallPickupAddsABallToTheGunAndShowsIt) {
    BlockObject* pickup = place(BLOCK_TYPE_BALL, 1, {100, 900});
    const int balls = field_->getBallsCount();
    contact(pickup, lead());
    EXPECT_EQ(field_->getBallsCount(), balls + 1);
    EXPECT_EQ(field_->getParts().getBallsCount().getLabel()->getString(),
              std::to_string(balls + 1));
}

// The balls-count label: icon, gap and number centred under the arc.
TEST_F(PickupsTest, TheBallsCountStaysCentredUnderTheArc) {
    for (int n : {3, 12, 140}) {
        field_->setBallsCount(n);
        const BallsCount& count = field_->getParts().getBallsCount();
        const float left = count.getIcon()->getPositionX();
        const float right = count.getLabel()->getPositionX(); // anchored at its right
        EXPECT_NEAR((left + right) * 0.5f, field_->getArcCenter().x, 1e-3f) << n;
        EXPECT_EQ(count.getLabel()->getString(), std::to_string(n));
    }
}

} // namespace
