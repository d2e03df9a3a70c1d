// The bottom of the field and the gun: the arc path, the gun's travel and
// turning points, the holder's rotation, the walls, the fire animations.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldTag.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

// Checks the geometry at the bottom of the field and the gun that travels over it. The arc path is
// 40 points around the arc centre; the gun ball heads from point to point, turns back at the ends,
// and its holder is rotated to face away from the centre. Several tests place the gun ball on a
// chosen point and call a single update, while others run the round with frames(). Angles of the
// path are measured from straight up with the right half positive, unlike the bearings of the Math
// helper, which start at the x axis.
constexpr double kPi = 3.14159265358979323846;

// The range is open at 0 and closed at 360: a point straight to the right gives 360, not 0, and
// code that compares bearings has to allow for that.
TEST(MathTest, BearingLiesInZeroExclusiveTo360) {
    struct Case {
        engine::Vec2 b;
        double degrees;
    } cases[] = {{{1, 0}, 360}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, 1}, 45}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::pointPairToBearingDegrees({0, 0}, c.b), c.degrees, 1e-9);
    }
}

TEST_F(FieldTest, ArcPathFor720WideContainer) {
    ASSERT_FLOAT_EQ(field_->getContainer()->getContentSize().width, 720.0f);
    const std::vector<engine::Vec2>& path = gunBall()->getArcPath();
    ASSERT_EQ(path.size(), 40u);
    EXPECT_EQ(lead()->getArcPath(), path);
    EXPECT_EQ(field_->getParts().getBounds().getArcPath(), path);
    const engine::Vec2 c = field_->getArcCenter();
    // The path runs outside the arc's own radius of 162: 162 + 18.72 = 180.72.
    const float radius = 162.0f + 0.65f * 28.8f;
    for (size_t i = 0; i < path.size(); ++i) {
        // Points are 4 degrees apart, from -78 at index 0 to -78 + 4 x 39 = 78 at index 39. As the
        // angle starts at the vertical, x takes the sine and y the cosine.
        double a = (-78.0 + 4.0 * static_cast<double>(i)) * kPi / 180.0;
        EXPECT_NEAR(path[i].x, c.x + std::sin(a) * radius, 1e-3) << i;
        EXPECT_NEAR(path[i].y, c.y + std::cos(a) * radius, 1e-3) << i;
    }
}

TEST_F(FieldTest, LayoutOfTheBottomAndWalls) {
    const engine::Size area = field_->getContainer()->getContentSize();
    EXPECT_EQ(field_->getArcCenter(), engine::Vec2(360, area.height * 0.1f));
    KVPhysicsSprite* floor = field_->getParts().getBounds().getFloor();
    KVPhysicsSprite* arc = field_->getParts().getBounds().getArcCircle();
    EXPECT_FLOAT_EQ(floor->getContentSize().height, area.height * 0.1f);
    EXPECT_EQ(getFieldTag(*floor), FieldTag::Floor);
    EXPECT_EQ(getFieldTag(*arc), FieldTag::Arc);
    // The shape's radius is in world units, so it is multiplied by 32 to compare it with pixels.
    EXPECT_NEAR(arc->getBody()->GetFixtureList()->GetShape()->m_radius * 32.0f, 162.0f, 1e-3);
    int walls = 0;
    // Walls have no getter here, so they are found by tag among the children. A restitution of 1
    // lets a ball leave them without losing speed.
    for (engine::Node* child : field_->getChildren()) {
        if (getFieldTag(*child) == FieldTag::Wall) {
            ++walls;
            auto* wall = dynamic_cast<KVPhysicsSprite*>(child);
            ASSERT_NE(wall, nullptr);
            ASSERT_NE(wall->getBody(), nullptr);
            EXPECT_FLOAT_EQ(wall->getBody()->GetFixtureList()->GetRestitution(), 1.0f);
        }
    }
    EXPECT_EQ(walls, 3);
    // The gun starts on the middle point heading up the path; the lead ball
    // waits on the arc centre.
    const auto& path = gunBall()->getArcPath();
    // With 40 points the middle index is 20, which lies at +2 degrees, slightly right of the
    // vertical.
    EXPECT_EQ(gunBall()->getPosition(), path[path.size() / 2]);
    EXPECT_TRUE(gunBall()->getPathStepUp());
    EXPECT_EQ(lead()->getPosition(), field_->getArcCenter());
}

// One arrival at a path point: where the gun stands, which way it travels, and which index and
// direction must follow.
struct TurnCase {
    const char* name;
    bool up;
    int from;     // path index the gun stands on and heads for
    int nextHead; // the index it heads for after arriving
    bool upAfter;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class GunTurnTest : public FieldTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GunTurnTest, ReversesAtTheEndsWithoutOvershoot) {
    const TurnCase& c = GetParam();
    Ball* gun = gunBall();
    const auto& path = gun->getArcPath();
    gun->setPosition(path[c.from]);
    // Standing on the very point it heads for, the gun arrives within one step and must choose its
    // next index at once. The up and down flags are set as opposites, matching a gun in motion.
    gun->setPathStepIndex(c.from);
    gun->setPathStepUp(c.up);
    gun->setPathStepDown(!c.up);
    gun->update_move_in_arc(1.0f / 60.0f);
    EXPECT_EQ(gun->getPathStepIndex(), c.nextHead);
    EXPECT_EQ(gun->getPathStepUp(), c.upAfter);
    // Swinging on, it never leaves the span of the path.
    const float left = path.front().x, right = path.back().x;
    // Ten seconds of swinging at 60 steps a second. The index must stay inside the path, since it
    // is used to look up a point; the 0.01 on the x limits allows for rounding.
    for (int i = 0; i < 600; ++i) {
        gun->update_move_in_arc(1.0f / 60.0f);
        ASSERT_GE(gun->getPathStepIndex(), 0);
        ASSERT_LT(gun->getPathStepIndex(), static_cast<int>(path.size()));
        ASSERT_GE(gun->getPositionX(), left - 0.01f);
        ASSERT_LE(gun->getPositionX(), right + 0.01f);
    }
}

// At index 39 going up the next is 38 and at index 0 going down it is 1, so neither end is visited
// twice in a row. The middle case shows that direction is kept elsewhere.
INSTANTIATE_TEST_SUITE_P(Ends, GunTurnTest,
                         ::testing::Values(TurnCase{"LastPointTurnsDown", true, 39, 38, false},
                                           TurnCase{"FirstPointTurnsUp", false, 0, 1, true},
                                           TurnCase{"MiddleGoesOn", true, 20, 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, GunSwingsEndToEndAndBack) {
    start();
    Ball* gun = gunBall();
    const int last = static_cast<int>(gun->getArcPath().size()) - 1;
    bool reachedEnd = false, reachedStart = false;
    for (int i = 0; i < 1200 && !(reachedEnd && reachedStart); ++i) {
        frames(1);
        reachedEnd |= gun->getPathStepIndex() == last;
        // The start only counts once the far end has been reached, which proves a full swing back
        // and not just a visit to index 0. The loop stops early when both are seen.
        reachedStart |= reachedEnd && gun->getPathStepIndex() == 0;
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(reachedStart);
}

// The expected rotation is the angle of the path point, -78 + 4 x index: 2 for index 20, 78 for 39
// and -78 for 0.
struct RotationCase {
    const char* name;
    int index;
    int rotation;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class HolderRotationTest : public FieldTest, public ::testing::WithParamInterface<RotationCase> {};

// The holder faces away from the arc centre: 0 straight up, clockwise
// (positive) on the right half.
TEST_P(HolderRotationTest, RotationSign) {
    Ball* gun = gunBall();
    gun->setPosition(gun->getArcPath()[size_t(GetParam().index)]);
    gun->setPathStepIndex(GetParam().index);
    // A step of zero seconds, so the holder is turned for the point just set and not for one
    // further along the path.
    field_->update_ball_in_arc(0.0f);
    EXPECT_NEAR(field_->getParts().getGun().getHolder()->getRotation(), GetParam().rotation, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, HolderRotationTest,
                         ::testing::Values(RotationCase{"Middle", 20, 2},
                                           RotationCase{"RightEnd", 39, 78},
                                           RotationCase{"LeftEnd", 0, -78}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, StraightUpHasNoRotation) {
    // No path point lies exactly on the vertical, so the gun is put there by hand, and the
    // rotation can be compared with 0 exactly.
    gunBall()->setPosition(field_->getArcCenter() + engine::Vec2(0, 180));
    field_->update_ball_in_arc(0.0f);
    EXPECT_EQ(field_->getParts().getGun().getHolder()->getRotation(), 0.0f);
}

TEST_F(FieldTest, TheGunStopsWhenItFiresAndSwingsAgainAfterItsPulse) {
    startAndFire();
    EXPECT_FALSE(field_->getParts().getGun().isReady());
    const engine::Vec2 before = gunBall()->getPosition();
    // Five frames fall inside the firing pulse of 3 x 0.075 = 0.225 s, so the gun has not moved;
    // after twenty the pulse is over, and one further frame shows movement.
    frames(5);
    EXPECT_EQ(gunBall()->getPosition(), before);
    EXPECT_FALSE(gunBall()->getInnerBall()->isVisible()) << "its ball is out";
    frames(15); // three pulses of 0.075 s
    EXPECT_TRUE(field_->getParts().getGun().isReady());
    frames(1);
    EXPECT_NE(gunBall()->getPosition(), before);
}

} // namespace

namespace {

TEST_F(FieldTest, FireballAnimationsLoadFromTheBuiltAssets) {
    const std::string root = std::string(PLINKZAR_BINARY_DIR) + "/assets";
    // The animations need assets produced by the build, so without them the test is skipped
    // instead of failing.
    if (!std::filesystem::exists(root + "/spine/fireball")) {
        GTEST_SKIP() << "assets not built";
    }
    auto& files = engine::FileUtils::getInstance();
    // The resource root is shared by the whole process. It is saved here and restored at the end,
    // and the checks in between are EXPECTs, which carry on after a failure and so still reach the
    // restore.
    const std::string oldRoot = files.getResourceRoot();
    files.setResourceRoot(root);
    for (const char* name : {"fireball", "fireball_box"}) {
        EXPECT_NE(Ball::makeSkeleton(name), nullptr) << name;
    }
    // Adding the tail creates the animation and the tail node together, and removing it must null
    // both pointers.
    lead()->add_fireball_tail(true);
    EXPECT_NE(lead()->getFireballAnimation(), nullptr);
    EXPECT_NE(lead()->getTail(), nullptr);
    lead()->removeFireballTail();
    EXPECT_EQ(lead()->getFireballAnimation(), nullptr);
    EXPECT_EQ(lead()->getTail(), nullptr);
    files.setResourceRoot(oldRoot);
}

} // namespace
