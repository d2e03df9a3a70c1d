// Tiles and pickups: colours, the hit queue counting a value down, and the
// object as the board builds, lists and takes it away.
#include "TilesFixture.h"

#include "gameplay/BlockObject.h"
#include "gameplay/Board.h"
#include "gameplay/FieldTag.h"
#include "gameplay/TileColors.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plinkzar;
using engine::Color3B;

namespace {

// --- colours -------------------------------------------------------------------

struct ColorCase {
    int value;
    Color3B expected;
};

class TileColorTest : public ::testing::TestWithParam<ColorCase> {};

// Each colour channel is blended by itself and cut to a whole number. For 9, nine tenths of the
// way from step 0 to step 10, green is 178 + 0.9 x 77 = 247.3, so 247, and blue is 0.9 x 31 =
// 27.9, so 27.
TEST_P(TileColorTest, BlendsBetweenTheStepsAroundTheValue) {
    EXPECT_EQ(TileColors::colorForValue(GetParam().value), GetParam().expected)
        << "value " << GetParam().value;
}

// The values cover the exact steps, points between them and both ends: from 100 up the last colour
// stays, and an overshot value such as -38 keeps the gold of 0. A blend for 1 would have given
// {251, 185, 3}.
INSTANTIATE_TEST_SUITE_P(
    Values, TileColorTest,
    ::testing::Values(ColorCase{0, {252, 178, 0}},
                      // 1 is the exception: exactly the gold of 0, not a blend.
                      ColorCase{1, {252, 178, 0}}, ColorCase{2, {251, 193, 6}},
                      ColorCase{9, {250, 247, 27}}, ColorCase{10, {250, 255, 31}},
                      // Halfway between 20 and 30.
                      ColorCase{25, {162, 124, 59}}, ColorCase{30, {244, 20, 106}},
                      ColorCase{95, {137, 0, 30}}, ColorCase{100, {137, 0, 30}},
                      ColorCase{250, {137, 0, 30}}, ColorCase{-38, {252, 178, 0}}));

// staticColor only looks up whole steps and never blends. Above the table it gives the last
// colour; below it, or for a value between two steps such as 55, it gives the gold of step 0.
TEST(TileStaticColorTest, StepsOutsideTheTableFallBack) {
    EXPECT_EQ(TileColors::staticColor(60), (Color3B{13, 77, 255}));
    EXPECT_EQ(TileColors::staticColor(110), (Color3B{137, 0, 30}));
    EXPECT_EQ(TileColors::staticColor(-10), (Color3B{252, 178, 0}));
    EXPECT_EQ(TileColors::staticColor(55), (Color3B{252, 178, 0}));
}

// --- the hit queue -------------------------------------------------------------------

class BlockObjectTest : public TilesFieldTest {};

// Values after each tick until nothing is pending.
std::vector<int> countDown(BlockObject* tile, int maxTicks = 20) {
    std::vector<int> shown;
    // Stops when the hits are used up or the tile is broken (value below 1). maxTicks keeps a
    // queue that never empties from hanging the test.
    for (int i = 0; i < maxTicks && tile->hasPendingHits() && tile->getValue() >= 1; ++i) {
        tile->update_value_dicreases();
        shown.push_back(tile->getValue());
    }
    return shown;
}

TEST_F(BlockObjectTest, AGradualHitTakesOneUnitPerTickWithAPop) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 7, {360, 900});
    tile->add_value_to_decrease(3, false);
    tile->update_value_dicreases();
    EXPECT_FLOAT_EQ(tile->getScaleX(), 0.8f * tile->getBaseScale()) << "pops on every tick";
    // Lets the pop finish without a tick: the value stays at 6 and only the scale returns to its
    // base.
    frames(10);
    EXPECT_FLOAT_EQ(tile->getScaleX(), tile->getBaseScale());
    // The first tick took 7 to 6, so two of the three units are left for the helper to see.
    EXPECT_EQ(countDown(tile), (std::vector<int>{5, 4}));
    EXPECT_FALSE(tile->hasPendingHits());
    EXPECT_EQ(tile->getValueLabel()->getString(), "4");
    EXPECT_EQ(tile->getColor(), BlockObject::get_tile_color(4));
}

TEST_F(BlockObjectTest, PendingHitsEachTakeTheirShareUntilUsedUp) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    tile->add_value_to_decrease(3, false);
    tile->add_value_to_decrease(5, false);
    // Both hits take a unit on each tick, so the value falls by two until the hit of 3 is spent:
    // 18, 16, 14. The hit of 5 then finishes alone with 13 and 12; 20 - 8 = 12.
    EXPECT_EQ(countDown(tile), (std::vector<int>{18, 16, 14, 13, 12}));
}

TEST_F(BlockObjectTest, AnAtOnceHitTakesItsWholeAmountAndMayOvershoot) {
    BlockObject* tile = place(BLOCK_TYPE_TRIANGLE, 12, {360, 900});
    tile->add_value_to_decrease(50, true);
    // The return value is the amount taken off, not what the tile had left: 50 from a tile of 12,
    // which leaves it at -38.
    EXPECT_EQ(tile->update_value_dicreases(), 50);
    EXPECT_EQ(tile->getValue(), -38);
    EXPECT_FALSE(tile->getValueLabel()->isVisible());
    EXPECT_FALSE(tile->getIs_removed()) << "it shrinks first";
    // The break time in frames, cut to a whole number, plus three frames of margin for the action
    // to finish and mark the tile as removed.
    frames(int(BlockObject::kBreakTime * 60) + 3);
    EXPECT_TRUE(tile->getIs_removed());
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(tile->update_value_dicreases(), 0) << "a broken tile takes nothing more";
}

TEST_F(BlockObjectTest, PickupsHideTheirLabelWhateverTheValue) {
    for (BLOCK_TYPE type : {BLOCK_TYPE_BALL, BLOCK_TYPE_COIN, BLOCK_TYPE_FREEZE,
                            BLOCK_TYPE_MULTIPLE, BLOCK_TYPE_FIREBALL}) {
        BlockObject* pickup = place(type, 5, {360, 900});
        EXPECT_FALSE(pickup->getValueLabel()->isVisible()) << "type " << type;
        EXPECT_FALSE(pickup->is_a_tile_block());
        EXPECT_EQ(pickup->getTag(), type) << "tagged with its kind";
    }
    // A coin is tinted gold whatever its value; a freeze is tinted white, which leaves the colours
    // of its picture as they are.
    EXPECT_EQ(place(BLOCK_TYPE_COIN, 1, {0, 0})->getColor(), (Color3B{252, 178, 0}));
    EXPECT_EQ(place(BLOCK_TYPE_FREEZE, 1, {0, 0})->getColor(), Color3B::white());
}

// Angles are in degrees, clockwise when positive. The label is a child of the tile and turns with
// it, so it needs the opposite angle to stay upright.
struct Orientation {
    BLOCK_TYPE type;
    float objectRotation;
    float labelRotation;
};

class TriangleTest : public TilesFieldTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(TriangleTest, TheNumberStaysUpright) {
    BlockObject* tile = place(GetParam().type, 9, {360, 900});
    EXPECT_FLOAT_EQ(tile->getRotation(), GetParam().objectRotation);
    EXPECT_FLOAT_EQ(tile->getValueLabel()->getRotation(), GetParam().labelRotation);
    EXPECT_FLOAT_EQ(tile->getRotation() + tile->getValueLabel()->getRotation(), 0.0f);
    EXPECT_EQ(getFieldTag(*tile), FieldTag::Tile);
    EXPECT_TRUE(tile->is_a_tile_block());
    // The body turns with the picture.
    ASSERT_NE(tile->getBody(), nullptr);
    // Box2D measures in radians and counterclockwise, hence the minus sign and the factor pi /
    // 180: a tile turned by 90 has a body angle of about -1.571.
    EXPECT_NEAR(tile->getBody()->GetAngle(), -GetParam().objectRotation * 0.017453292f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriangleTest,
                         ::testing::Values(Orientation{BLOCK_TYPE_TRIANGLE, 0, 0},
                                           Orientation{BLOCK_TYPE_TRIANGLE_R90, 90, -90},
                                           Orientation{BLOCK_TYPE_TRIANGLE_L90, -90, 90},
                                           Orientation{BLOCK_TYPE_TRIANGLE_180, 180, -180}));

TEST_F(BlockObjectTest, TheFieldSizesTilesToTheGridAndPickupsToTheBall) {
    // A tile fills nine tenths of a line height, which leaves a gap between neighbours.
    const float cell = lh() * 0.9f;
    const float bw = field_->getBallWidth();
    BlockObject* square = place(BLOCK_TYPE_SQUARE, 7, {360, 900});
    BlockObject* ball = place(BLOCK_TYPE_BALL, 1, {200, 900});
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {100, 900});
    EXPECT_NEAR(square->getContentSize().width * square->getScaleX(), cell, 1e-3f);
    EXPECT_NEAR(ball->getContentSize().width * ball->getScaleX(), bw, 1e-3f);
    EXPECT_NEAR(coin->getContentSize().width * coin->getScaleX(), 1.5f * bw, 1e-3f);
    // Ids go up by one with each object made, whatever its kind: square, ball, coin.
    EXPECT_EQ(coin->getUniqueId(), square->getUniqueId() + 2);

    // A tile: solid outline of the tile's size, field filter, no bounce of its own.
    b2Fixture* f = square->getBody()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->IsSensor());
    // A tile is in category 4 and accepts only category 2, which the balls carry. Box2D lets two
    // fixtures meet only when each one's mask includes the other's category.
    EXPECT_EQ(f->GetFilterData().categoryBits, 4);
    EXPECT_EQ(f->GetFilterData().maskBits, 2);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.0f);
    b2AABB box = f->GetAABB(0);
    // Physics lengths are in metres at 32 points each. The 3 percent leaves room for an outline
    // that does not fill its picture exactly.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) * 32.0f, cell, cell * 0.03f);

    // A ball pickup: a sensor circle 2.5 times its width; other pickups 1.5.
    b2Fixture* ring = ball->getBody()->GetFixtureList();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsSensor());
    // The radius doubled is the width, again at 32 points to the metre. The ring is wider than the
    // picture, so a ball collects the pickup without touching what is drawn.
    EXPECT_NEAR(ring->GetShape()->m_radius * 2 * 32, 2.5f * bw, 1e-3f);
    // The coin is drawn 1.5 ball widths wide and its ring is 1.5 times that: 1.5 x 1.5 = 2.25.
    EXPECT_NEAR(coin->getBody()->GetFixtureList()->GetShape()->m_radius * 2 * 32, 2.25f * bw,
                1e-3f);
}

// --- the board ------------------------------------------------------------------

TEST_F(BlockObjectTest, TheBoardListsObjectsInCreationOrderAndNumbersThem) {
    Board& board = field_->getParts().getBoard();
    BlockObject* made = board.addBlock({100, 900}, BLOCK_TYPE_SQUARE, 5);
    EXPECT_FALSE(listed(made)) << "addBlock leaves the listing to its caller";
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 5, {200, 900});
    BlockObject* b = place(BLOCK_TYPE_COIN, 1, {300, 1000});
    BlockObject* c = place(BLOCK_TYPE_TRIANGLE, 5, {400, 800});
    EXPECT_EQ(board.getFieldObjects(), (std::vector<BlockObject*>{a, b, c}));
    // The unlisted object used up an id too, so three more objects later c is three ahead of it.
    EXPECT_EQ(c->getUniqueId(), made->getUniqueId() + 3);
    EXPECT_EQ(board.getObjectsCreated(), c->getUniqueId());
    // Any kind can be the highest object, here the coin at 1000. The lowest is looked for among
    // tiles only, which is the triangle at 800.
    EXPECT_EQ(board.getHighestObject(), b);
    EXPECT_EQ(board.getLowestTile(), c);

    board.removeFieldObjectFromList(b);
    board.removeFieldObjectFromList(made); // not listed: ignored
    EXPECT_EQ(board.getFieldObjects(), (std::vector<BlockObject*>{a, c}));
    EXPECT_EQ(board.getHighestObject(), a);
    board.removeAllFieldObjects();
    EXPECT_TRUE(board.getFieldObjects().empty());
    EXPECT_TRUE(a->isRemoveSpritePending());
    EXPECT_TRUE(c->isRemoveSpritePending());
    EXPECT_EQ(board.getHighestObject(), nullptr);
    EXPECT_EQ(board.getLowestTile(), nullptr);
}

// The board keeps its highest object and lowest tile between questions; every
// way the answer can change shows at the next question, as a fresh pass over
// the list would give it (ties to the object listed first).
TEST_F(BlockObjectTest, TheBoardsExtremesFollowEveryChangeOfPlaceKindAndList) {
    Board& board = field_->getParts().getBoard();
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 5, {200, 900});
    BlockObject* b = place(BLOCK_TYPE_COIN, 1, {300, 1000});
    BlockObject* c = place(BLOCK_TYPE_TRIANGLE, 5, {400, 800});
    EXPECT_EQ(board.getHighestObject(), b);
    EXPECT_EQ(board.getLowestTile(), c);

    // Moves c from 800 to 1100, from the lowest place to the highest, so both remembered answers
    // go stale at once.
    c->setPositionY(1100); // moved by someone else than the descent
    EXPECT_EQ(board.getHighestObject(), c);
    EXPECT_EQ(board.getLowestTile(), a);

    a->setType(BLOCK_TYPE_COIN); // no longer a tile
    // With a counted as a coin, c is the only tile left and therefore the lowest, although it is
    // also the highest object.
    EXPECT_EQ(board.getLowestTile(), c);
    a->setType(BLOCK_TYPE_SQUARE);
    EXPECT_EQ(board.getLowestTile(), a);

    // Both stand at 900; a was listed first and keeps the answer until it is taken off the list.
    BlockObject* d = place(BLOCK_TYPE_SQUARE, 5, {500, 900}); // ties with a
    EXPECT_EQ(board.getLowestTile(), a);
    BlockObject* e = place(BLOCK_TYPE_SQUARE, 5, {600, 700});
    EXPECT_EQ(board.getLowestTile(), e);
    board.removeFieldObjectFromList(e);
    EXPECT_EQ(board.getLowestTile(), a);
    board.removeFieldObjectFromList(a);
    EXPECT_EQ(board.getLowestTile(), d);

    // What the descent works out stands until anything moves again.
    board.noteExtremes({b, c});
    EXPECT_EQ(board.getHighestObject(), b);
    // Setting the same height still counts as a move. It discards the noted pair, and the next
    // question searches the list again.
    d->setPositionY(d->getPositionY());
    EXPECT_EQ(board.getHighestObject(), c);
    EXPECT_EQ(board.getLowestTile(), d);
    board.removeAllFieldObjects();
    EXPECT_EQ(board.getHighestObject(), nullptr);
    EXPECT_EQ(board.getLowestTile(), nullptr);
}

TEST_F(BlockObjectTest, AtGameOverTheObjectsAtTheLineTurnWhite) {
    const float line = field_->get_gameover_line_pos_y();
    // A third of a line height above the line counts as being at it; two line heights above, as
    // the next tile is, does not.
    BlockObject* near = place(BLOCK_TYPE_SQUARE, 5, {200, line + lh() * 0.3f});
    BlockObject* far = place(BLOCK_TYPE_SQUARE, 5, {300, line + lh() * 2});
    const Color3B farColor = far->getColor();
    field_->getParts().getBoard().doFieldObjectsGameoverEffect(line);
    // A third of a second, enough for the change to white to finish.
    frames(20);
    EXPECT_EQ(near->getColor(), Color3B::white());
    EXPECT_EQ(far->getColor(), farColor);
}

} // namespace
