// The descent on its own: the speed of the board, when a new pattern is
// asked for, finished objects taken away, the end of a round at the line,
// and the line's blinking.
#include "TilesFixture.h"

#include "gameplay/Descent.h"
#include "gameplay/GameoverLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

// Drives a Descent directly, one update at a time, over the board, line and geometry of a prepared
// field. The listener here only counts the requests for patterns and the endings, so a test can
// place objects, step, and compare the counts or the distance moved. The last test goes through
// the field itself, where frames and a touch set the board in motion.
class RecordingDescent : public Descent::Listener {
public:
    void descentNeedsPattern() override { ++patterns; }
    void descentTileAtLine() override { ++endings; }
    int patterns = 0;
    int endings = 0;
};

class DescentTest : public TilesFieldTest {
protected:
    void SetUp() override {
        // The base set-up creates the field whose parts the next statement uses, so it has to come
        // first.
        TilesFieldTest::SetUp();
        descent_ = std::make_unique<Descent>(field_->getParts().getBoard(),
                                             field_->getParts().getGameoverLine(),
                                             field_->getParts().getGeometry(), events_);
    }
    void step(bool roundOver = false) { descent_->update_move_blocks(roundOver); }
    // Gives the distance moved down in one update, positive for a fall. The whole board is
    // updated, so other objects move and the counts may change too.
    float stepOf(BlockObject* o) {
        const float before = o->getPositionY();
        step();
        return before - o->getPositionY();
    }
    // The base distance of one update, which the speed cases multiply by their factor.
    float a() const { return field_->get_defauls_blocks_move_speed(); }
    float line() const { return field_->get_gameover_line_pos_y(); }

    // Declared before the descent that reports to it: members are destroyed in reverse order, so
    // the listener goes last.
    RecordingDescent events_;
    std::unique_ptr<Descent> descent_;
};

struct SpeedCase {
    const char* name;
    BLOCK_TYPE type;
    float rowsBelowTop; // where the only object stands
    float factor;       // of the base speed
};
// Test output names the case (the default prints its bytes).
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class DescentSpeedTest : public DescentTest, public ::testing::WithParamInterface<SpeedCase> {};

// Everything comes in 3.25 times faster while no tile has come further down
// than two rows below the top; pickups alone do not count as tiles.
TEST_P(DescentSpeedTest, TheBoardMovesAtItsSpeed) {
    const SpeedCase& c = GetParam();
    BlockObject* o =
        place(c.type, c.type == BLOCK_TYPE_SQUARE ? 5 : 1, {360, H() - c.rowsBelowTop * lh()});
    EXPECT_NEAR(stepOf(o), c.factor * a(), 1e-4f);
}

// A tile 1.5 rows down is still within the two rows and moves 3.25 times the base step; at 6 rows
// it moves one base step. The coin is only 1 row down and yet keeps the base speed.
INSTANTIATE_TEST_SUITE_P(
    Places, DescentSpeedTest,
    ::testing::Values(SpeedCase{"TileNearTheTop", BLOCK_TYPE_SQUARE, 1.5f, 3.25f},
                      SpeedCase{"TileFurtherDown", BLOCK_TYPE_SQUARE, 6.0f, 1.0f},
                      SpeedCase{"OnlyAPickupNearTheTop", BLOCK_TYPE_COIN, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescentTest, EveryObjectMovesAtTheSpeedOfTheLowestTile) {
    // Alone, this tile would move 3.25 times as far, as the 1.5 row case above shows; the lower
    // tile slows it to the base speed.
    BlockObject* high = place(BLOCK_TYPE_SQUARE, 5, {360, H() - 1.5f * lh()});
    place(BLOCK_TYPE_SQUARE, 5, {200, H() * 0.6f});
    EXPECT_NEAR(stepOf(high), a(), 1e-4f);
}

TEST_F(DescentTest, ABrokenTileStaysWhereItIsWhileItShrinks) {
    // The tile has the value 0 but is not marked as removed, which is the state between breaking
    // and being taken away.
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 0, {360, H() * 0.6f});
    EXPECT_FLOAT_EQ(stepOf(tile), 0.0f);
}

TEST_F(DescentTest, APatternIsAskedForWhenTheTopHasComeDownFarEnough) {
    // The two tiles stand one unit either side of the limit: the one above it asks for nothing,
    // the one below it does.
    BlockObject* top = place(BLOCK_TYPE_SQUARE, 5, {360, H() + lh() + 1});
    step();
    EXPECT_EQ(events_.patterns, 0);
    place(BLOCK_TYPE_SQUARE, 5, {200, H() + lh() - 1});
    // The higher tile must go first, since the topmost object decides and this one would still
    // hold the request back.
    field_->getParts().getBoard().removeFieldObjectFromList(top);
    step();
    EXPECT_EQ(events_.patterns, 1);
    // The remaining tile is still below the limit, so only the ended round keeps the count at 1.
    step(true);
    EXPECT_EQ(events_.patterns, 1) << "none once the round is over";
}

TEST_F(DescentTest, TakingTheLastObjectAwayAsksForAPatternAtOnce) {
    // High enough that the top-of-field check does not ask first.
    BlockObject* last = place(BLOCK_TYPE_SQUARE, 0, {360, H() + 2 * lh()});
    last->setIs_removed(true);
    step();
    EXPECT_EQ(events_.patterns, 1);
    EXPECT_FALSE(listed(last));
    // The object has left the board's list but its sprite is only marked for removal, so the
    // pointer can still be read here.
    EXPECT_TRUE(last->isRemoveSpritePending());
}

TEST_F(DescentTest, EveryObjectStillMovesInTheFrameAFinishedOneGoes) {
    // The finished tile is placed first: if taking it out made the walk pass over its neighbour,
    // the neighbour's step would be 0.
    BlockObject* gone = place(BLOCK_TYPE_SQUARE, 0, {200, H() * 0.6f});
    BlockObject* next = place(BLOCK_TYPE_SQUARE, 5, {300, H() * 0.6f});
    gone->setIs_removed(true);
    EXPECT_NEAR(stepOf(next), a(), 1e-4f);
    EXPECT_FALSE(listed(gone));
}

TEST_F(DescentTest, ATileAtTheLineEndsTheRoundOncePerFrame) {
    BlockObject* first = place(BLOCK_TYPE_SQUARE, 5, {200, 0});
    BlockObject* second = place(BLOCK_TYPE_SQUARE, 5, {300, 0});
    // Half the height as displayed, scale included: the position less this is the tile's lower
    // edge, which is what touches the line.
    const float half = 0.5f * first->getContentSize().height * first->getScaleY();
    first->setPositionY(line() + half + 1.0f);
    second->setPositionY(line() + half + 1.0f);
    step();
    EXPECT_EQ(events_.endings, 0) << "not yet touching";
    // The step before has moved both tiles, so they are put exactly on the line again. Both touch
    // in the same update, and still one ending is counted.
    first->setPositionY(line() + half);
    second->setPositionY(line() + half);
    step();
    EXPECT_EQ(events_.endings, 1);
    step(true);
    EXPECT_EQ(events_.endings, 1) << "an ended round does not end again";
}

TEST_F(DescentTest, PickupsNeverEndTheRound) {
    // The coin's position is on the line itself, further down than the tiles that end a round in
    // the test above.
    place(BLOCK_TYPE_COIN, 1, {200, line()});
    step();
    EXPECT_EQ(events_.endings, 0);
}

TEST_F(DescentTest, TheLineBlinksWhileATileIsClose) {
    const GameoverLine& gameoverLine = field_->getParts().getGameoverLine();
    // The limit lies between 0.19 and 0.3 of the height above the line. The tile crosses it both
    // ways, as the blinking must also stop and leave the line invisible.
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 5, {200, line() + 0.3f * H()});
    step();
    EXPECT_FALSE(gameoverLine.isBlinking());
    tile->setPositionY(line() + 0.19f * H());
    step();
    EXPECT_TRUE(gameoverLine.isBlinking());
    tile->setPositionY(line() + 0.3f * H());
    step();
    EXPECT_FALSE(gameoverLine.isBlinking());
    EXPECT_EQ(gameoverLine.getSprite()->getOpacity(), 0);
}

// Through the field: the board stands still until the first touch.
TEST_F(TilesFieldTest, TheBoardWaitsForTheFirstTouch) {
    start();
    frames(1);
    // The list must hold an object by now, as back() on an empty one is undefined.
    BlockObject* tile = field_->getParts().getBoard().getFieldObjects().back();
    const float y = tile->getPositionY();
    frames(30);
    EXPECT_EQ(tile->getPositionY(), y);
    tap();
    frames(1);
    EXPECT_LT(tile->getPositionY(), y);
}

} // namespace
