// Placing patterns on the board: tile values, pickups on their cells, the
// row above the highest object, the intro pop, the easier pattern after a
// continue; and the sequence a round goes through.
#include "TilesFixture.h"

#include "gameplay/PatternFeed.h"
#include "gameplay/PatternTable.h"

#include "engine/core/Random.h"
#include "progress/KVUserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// Places patterns in two ways and reads back what landed. Some tests build their own PatternFeed
// over the fixture's board, with a callback that yields one fixed pattern; the others go through
// the field, whose start(), add_pattern_blocks and continue_gameplay drive its own feed and the
// real sequence. Results come from the board's object list and from the pattern_added trace, which
// keeps growing during a test, so events are picked by index. Placement depends on what the shared
// board lists and on what the feed has already placed, so the order of calls matters.
class PatternFeedTest : public TilesFieldTest {
protected:
    /// A feed over the field's board that always places pattern n.
    PatternFeed feedOf(int n) {
        return PatternFeed(field_->getParts().getBoard(), field_->getParts().getGeometry(),
                           [n](int) {
                               // The callback ignores its argument and holds n by value, because
                               // the feed calls it after feedOf has returned. The tests that place
                               // twice rely on the one-entry sequence giving n again.
                               return PatternSequence::Rebuilt{{n}, 45};
                           });
    }
    // Keeps the board's order, which is creation order: the front is the leftmost tile of the
    // first pattern's bottom row, the back is the last tile of the newest pattern.
    std::vector<BlockObject*> tiles() const {
        std::vector<BlockObject*> out;
        for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
            if (o->is_a_tile_block()) {
                out.push_back(o);
            }
        }
        return out;
    }
    std::vector<std::string> patternEvents() const {
        return TraceRecorder::events("pattern_added");
    }
};

TEST_F(PatternFeedTest, TileValuesFollowTheBallsAndTheMultiplier) {
    PatternFeed feed = feedOf(2);
    feed.add_pattern_blocks(false, 5, 0);
    std::vector<int> values;
    for (BlockObject* t : tiles()) {
        values.push_back(t->getValue());
    }
    ASSERT_EQ(values.size(), 12u);
    // Row 1 "SsS.SsS".
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 6),
              (std::vector<int>{16, 11, 16, 16, 11, 16}));
    ASSERT_EQ(patternEvents().size(), 1u);
    EXPECT_NE(patternEvents()[0].find("\"pattern\":2,\"tiles\":12"), std::string::npos);
}

TEST_F(PatternFeedTest, AfterAContinueTheFirstPatternIsEasierAndBringsAPowerup) {
    PatternFeed feed = feedOf(5); // not one of the powerup set
    // Sets both after-continue flags. The next pattern placed uses them up, which is why they are
    // read as false right after it.
    feed.restartAfterContinue();
    feed.add_pattern_blocks(false, 3, 0);
    EXPECT_EQ(tiles()[0]->getValue(), 7) << "S: 3 x (3 - 1) + 1";
    EXPECT_FALSE(feed.getEasierAfterContinue());
    EXPECT_FALSE(feed.getPowerupAfterContinue());
    const auto& objects = field_->getParts().getBoard().getFieldObjects();
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](BlockObject* o) {
        return o->getType() == BLOCK_TYPE_FREEZE || o->getType() == BLOCK_TYPE_MULTIPLE ||
               o->getType() == BLOCK_TYPE_FIREBALL;
    }));
    // objects is a reference to the board's live list, so the old size has to be saved to tell the
    // second pattern's objects apart. Indexes stay good while the list grows; iterators might not.
    const size_t before = objects.size();
    feed.add_pattern_blocks(false, 3, 0);
    // Tiles are listed after the pickups, so the back is a tile. With the full multiplier an S is
    // worth 3 x 3 + 1 = 10 again.
    EXPECT_EQ(objects.back()->getValue(), 10) << "the next one is back to normal";
    for (size_t i = before; i < objects.size(); ++i) {
        EXPECT_TRUE(objects[i]->is_a_tile_block() || objects[i]->getType() == BLOCK_TYPE_BALL ||
                    objects[i]->getType() == BLOCK_TYPE_COIN)
            << "one powerup only";
    }
}

TEST_F(PatternFeedTest, PickupsComeFirstAndFillOnlyPickupCells) {
    std::set<size_t> seen5;
    std::set<size_t> seen2;
    // The container is centred across the field, so this is the x of the left edge of column 1.
    const float left = W() * 0.5f - field_->getContainer()->getContentSize().width * 0.5f;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // A fixed seed makes each round of draws repeatable; thirty of them let both pickup counts
        // turn up for each pattern.
        engine::Random::getInstance().seed(seed);
        for (int pattern : {5, 2}) {
            // The emptied board and the new feed make this the first pattern of a round, the case
            // for which y0 below holds.
            field_->getParts().getBoard().removeAllFieldObjects();
            PatternFeed feed = feedOf(pattern);
            feed.add_pattern_blocks(false, 3, 0);
            // Row r lies at y0 + r x lh, so row 1 is three line heights below the top of the
            // field.
            const float y0 = H() - 4 * lh();
            std::set<std::pair<int, int>> cells;
            for (auto c : PatternTable::layout(pattern).pickupCells) {
                cells.insert({c.column, c.row});
            }
            size_t pickups = 0;
            bool tileSeen = false;
            for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
                if (o->is_a_tile_block()) {
                    tileSeen = true;
                    continue;
                }
                EXPECT_FALSE(tileSeen) << "pickups precede the tiles";
                EXPECT_EQ(o->getValue(), 1);
                // Turns a position back into a cell. Column c is centred at left + (c - 0.5) x lh:
                // a pickup 2.5 line heights from the left edge gives 2 before the + 1, so column
                // 3. Rounding absorbs the float error.
                int column = int(std::lround((o->getPositionX() - left - lh() * 0.5f) / lh())) + 1;
                int row = int(std::lround((o->getPositionY() - y0) / lh()));
                EXPECT_TRUE(cells.count({column, row})) << "pattern " << pattern;
                ++pickups;
            }
            (pattern == 5 ? seen5 : seen2).insert(pickups);
        }
    }
    // A ball and a coin, with or without a second coin. Pattern 2 is in the powerup set and so has
    // one more below. Comparing whole sets also demands that both counts occurred.
    EXPECT_EQ(seen5, (std::set<size_t>{2, 3}));
    EXPECT_EQ(seen2, (std::set<size_t>{3, 4}));
}

TEST_F(PatternFeedTest, ANewPatternGoesOneEmptyRowAboveTheHighestObject) {
    PatternFeed feed = feedOf(5);
    feed.add_pattern_blocks(false, 3, 0);
    EXPECT_NEAR(tiles()[0]->getPositionY(), H() - 4 * lh() + lh(), 1e-3f) << "first of a round";
    const float highest = field_->getParts().getBoard().getHighestObject()->getPositionY();
    feed.add_pattern_blocks(false, 3, 0);
    // The new base is one line height above the highest object and row 1 one more above that,
    // which leaves a row empty. The last tile of pattern 5 is in row 3, hence the further 3 x lh.
    EXPECT_NEAR(tiles().back()->getPositionY(), highest + lh() + 3 * lh(), 1e-3f);
    EXPECT_EQ(feed.getPatternsAdded(), 2);
}

TEST_F(PatternFeedTest, OnAnEmptyBoardTheNextPatternGoesAboveTheScreen) {
    PatternFeed feed = feedOf(5);
    feed.add_pattern_blocks(false, 3, 0);
    // Empties the board but leaves the feed as it is. The board now looks as it did before the
    // first pattern, so only the feed's own state can tell that this is not the start of a round.
    field_->getParts().getBoard().removeAllFieldObjects();
    feed.add_pattern_blocks(false, 3, 0);
    ASSERT_FALSE(field_->getParts().getBoard().getFieldObjects().empty());
    for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
        EXPECT_GT(o->getPositionY(), H()) << "placed above the screen";
    }
}

TEST_F(PatternFeedTest, TheIntroPopsEveryObjectInFromNothing) {
    PatternFeed feed = feedOf(5);
    feed.add_pattern_blocks(true, 3, 0);
    for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
        EXPECT_FLOAT_EQ(o->getScaleX(), 0.0f);
    }
    // Two seconds at 60 frames each, by which time every pop must have ended at the object's own
    // base scale, which need not be 1.
    frames(120);
    for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
        EXPECT_NEAR(o->getScaleX(), o->getBaseScale(), 1e-3f);
    }
}

// --- the round's sequence, through the field ------------------------------------

TEST_F(PatternFeedTest, ANewPlayerSeesNineEightSixThenNineAgain) {
    start();
    auto events = patternEvents();
    ASSERT_EQ(events.size(), 2u);
    // The comma after the number ends it, so that 9 could not match a longer number that begins
    // with 9.
    EXPECT_NE(events[0].find("\"pattern\":9,"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("\"pattern\":8,"), std::string::npos) << events[1];
    // Continues the sequence that start() began with two patterns. The events vector above is a
    // copy, so the trace is asked again for the new entry.
    field_->add_pattern_blocks(false);
    EXPECT_NE(patternEvents()[2].find("\"pattern\":6,"), std::string::npos);
    field_->add_pattern_blocks(false);
    EXPECT_NE(patternEvents()[3].find("\"pattern\":9,"), std::string::npos);
}

TEST_F(PatternFeedTest, AStoredBestAbove200GetsTheFullSet) {
    // Stored before start(), since the sequence is chosen when the first pattern is needed.
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 250);
    start();
    const PatternFeed& feed = field_->getParts().getPatternFeed();
    EXPECT_EQ(feed.getPatternSequenceLimit(), 45);
    EXPECT_EQ(feed.getPatternSequence().size(), 44u);
    const std::vector<int> first = {6, 27, 19, 9, 5, 14};
    EXPECT_NE(std::find(first.begin(), first.end(), feed.getPatternSequence()[0]), first.end());
}

TEST_F(PatternFeedTest, AContinueClearsTheFieldAndPlacesTwoPatternsAsAtTheStart) {
    start();
    field_->add_pattern_blocks(false);
    // A copy of the list, because the continue replaces its contents. The objects can still be
    // examined afterwards, as they are only marked for removal and no frame runs in between.
    std::vector<BlockObject*> old = field_->getParts().getBoard().getFieldObjects();
    field_->game_over();
    field_->continue_gameplay();
    for (BlockObject* o : old) {
        EXPECT_TRUE(o->isRemoveSpritePending());
        EXPECT_FALSE(listed(o));
    }
    EXPECT_FALSE(field_->getIs_gameover());
    // The feed counts from zero again after a continue, while the trace keeps all five: three from
    // before and two from after.
    EXPECT_EQ(field_->getParts().getPatternFeed().getPatternsAdded(), 2);
    auto events = patternEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_NE(events[3].find("\"pattern\":9,"), std::string::npos) << "the sequence starts over";
    EXPECT_NE(events[4].find("\"pattern\":8,"), std::string::npos);
    // The first pattern after the continue sits where a round's first does,
    // brings a powerup and has easier tiles.
    float lowest = 1e9f;
    bool powerup = false;
    for (BlockObject* o : field_->getParts().getBoard().getFieldObjects()) {
        lowest = std::min(lowest, o->getPositionY());
        powerup = powerup || o->getType() == BLOCK_TYPE_FREEZE ||
                  o->getType() == BLOCK_TYPE_MULTIPLE || o->getType() == BLOCK_TYPE_FIREBALL;
        // Only the first pattern has tiles below the top edge here. The second one stands higher
        // and has its normal values.
        if (o->is_a_tile_block() && o->getPositionY() < H()) {
            // An s-tile's multiplier of 2 is lowered by one for this pattern, so with 3 balls a
            // tile is worth 3 x 1 + 1 = 4 instead of 7.
            EXPECT_EQ(o->getValue(), field_->getBallsCount() * 1 + 1) << "pattern 9 is all s-tiles";
        }
    }
    EXPECT_TRUE(powerup);
    EXPECT_NEAR(lowest, H() - 4 * lh() + lh(), 1e-3f);
}

} // namespace
