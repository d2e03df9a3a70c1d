// The sorting of a contact's two sides by tag, whichever way they come.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldContactSides.h"
#include "gameplay/FieldTag.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

// Sorts pairs of a ball and one other tagged sprite, and checks that each lands in the member its
// tag stands for. A case pairs a tag with a pointer to that member, so a single test body covers
// all the tags. Each pair is tried in both orders, then once more after the other sprite has lost
// its body.
struct SortCase {
    const char* name;
    FieldTag tag;
    // The member of the sorted sides that the tag should fill, or null for a tag that has none.
    KVPhysicsSprite* FieldContactSides::*slot;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactSortTest : public EngineWithData, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ContactSortTest, SidesAreSortedByTagEitherWayRound) {
    // Neither sprite is added to a parent, so these references keep them alive through the test.
    engine::RefPtr<Ball> ball(Ball::createWithSize({10, 10}));
    setFieldTag(*ball.get(), FieldTag::Ball);
    engine::RefPtr<KVPhysicsSprite> other(KVPhysicsSprite::create());
    setFieldTag(*other.get(), GetParam().tag);
    for (bool ballFirst : {true, false}) {
        FieldContactSides sides =
            ballFirst ? FieldContactSides::sortContactSides(ball.get(), other.get())
                      : FieldContactSides::sortContactSides(other.get(), ball.get());
        EXPECT_EQ(sides.ball, ball.get());
        // Without a member to look at, a case still shows that the other side does not disturb the
        // ball.
        if (GetParam().slot) {
            EXPECT_EQ(sides.*(GetParam().slot), other.get());
        }
    }
    // The test set no body on this sprite, and it filled its slot all the same; the call to
    // removeBody is what leaves it out from here on.
    other->removeBody(); // losing its body: left out
    FieldContactSides sides = FieldContactSides::sortContactSides(other.get(), ball.get());
    if (GetParam().slot) {
        EXPECT_EQ(sides.*(GetParam().slot), nullptr);
    }
    EXPECT_EQ(sides.ball, ball.get());
}

// The last three tags have no member: such a side is dropped and the ball alone is reported.
INSTANTIATE_TEST_SUITE_P(
    Tags, ContactSortTest,
    ::testing::Values(SortCase{"Floor", FieldTag::Floor, &FieldContactSides::floor},
                      SortCase{"Arc", FieldTag::Arc, &FieldContactSides::arc},
                      SortCase{"Tile", FieldTag::Tile, &FieldContactSides::tile},
                      SortCase{"BallPickup", FieldTag::PickupBall, &FieldContactSides::ballPickup},
                      SortCase{"Coin", FieldTag::PickupCoin, &FieldContactSides::coin},
                      SortCase{"Freeze", FieldTag::PickupFreeze, &FieldContactSides::freeze},
                      SortCase{"Multiple", FieldTag::PickupMultiple, &FieldContactSides::multiple},
                      SortCase{"Fireball", FieldTag::PickupFireball, &FieldContactSides::fireball},
                      SortCase{"Finished", FieldTag::Finished, nullptr},
                      SortCase{"Wall", FieldTag::Wall, nullptr},
                      SortCase{"Reserved", FieldTag::PickupValue1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Null is accepted for both sides at once, and the members checked here are then null.
TEST(ContactSidesTest, MissingSidesSetNothing) {
    FieldContactSides sides = FieldContactSides::sortContactSides(nullptr, nullptr);
    EXPECT_EQ(sides.ball, nullptr);
    EXPECT_EQ(sides.floor, nullptr);
}

} // namespace
