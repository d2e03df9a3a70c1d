// Patterns: the table, the sequence rules, the pickups and their cells, the
// placement with tile values, the descent and the game-over line.
#include "TilesFixture.h"

#include "gameplay/PatternPickups.h"
#include "gameplay/PatternSequence.h"
#include "gameplay/PatternTable.h"

#include "progress/KVUserDefault.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// --- the table ---------------------------------------------------------------------

TEST(PatternTableTest, EveryDrawingMatchesItsCounts) {
    for (int n = 0; n < PatternTable::kCount; ++n) {
        const PatternDefinition& def = PatternTable::definition(n);
        for (const char* row : def.rows) {
            EXPECT_EQ(std::string(row).size(), 7u) << "pattern " << n;
        }
        PatternTable::Layout layout = PatternTable::layout(n);
        EXPECT_EQ(int(layout.tiles.size()), def.tiles) << "pattern " << n;
        EXPECT_EQ(int(layout.pickupCells.size()), def.cells) << "pattern " << n;
    }
}

TEST(PatternTableTest, CellsAreReadBottomRowFirstLeftToRight) {
    // Pattern 0, row 1 (bottom) is ".sb.ds.": s at column 2, b at 3.
    PatternTable::Layout layout = PatternTable::layout(0);
    ASSERT_GE(layout.tiles.size(), 4u);
    EXPECT_EQ(layout.tiles[0].type, BLOCK_TYPE_SQUARE);
    EXPECT_EQ(layout.tiles[0].column, 2);
    EXPECT_EQ(layout.tiles[0].row, 1);
    EXPECT_EQ(layout.tiles[1].type, BLOCK_TYPE_TRIANGLE_R90);
    EXPECT_EQ(layout.tiles[2].type, BLOCK_TYPE_TRIANGLE_180);
    EXPECT_EQ(layout.tiles[2].column, 5);
    // Its first pickup cell is the leftmost 'o' of row 2 (".ossso.").
    EXPECT_EQ(layout.pickupCells[0].column, 2);
    EXPECT_EQ(layout.pickupCells[0].row, 2);
    // Capital letters carry multiplier 3.
    EXPECT_EQ(PatternTable::layout(2).tiles[0].multiplier, 3);
    EXPECT_EQ(PatternTable::layout(2).tiles[1].multiplier, 2);
}

TEST(PatternTableTest, ThePowerupSetHas23Patterns) {
    int count = 0;
    for (int n = 0; n < PatternTable::kCount; ++n) {
        count += PatternTable::bringsPowerup(n) ? 1 : 0;
    }
    EXPECT_EQ(count, 23);
    EXPECT_TRUE(PatternTable::bringsPowerup(2));
    EXPECT_FALSE(PatternTable::bringsPowerup(5));
}

// --- the sequence ---------------------------------------------------------------------

TEST(PatternSequenceTest, BeginnersCycleThroughNineEightSix) {
    EXPECT_EQ(PatternSequence::beginnerSet().sequence, (std::vector<int>{9, 8, 6, 5}));
    std::vector<int> sequence;
    int index = -1;
    int limit = 44;
    std::vector<int> placed;
    for (int i = 0; i < 7; ++i) {
        placed.push_back(PatternSequence::next(sequence, index, limit,
                                               [] { return PatternSequence::rebuild(0, 0); }));
    }
    EXPECT_EQ(placed, (std::vector<int>{9, 8, 6, 9, 8, 6, 9}));
    EXPECT_EQ(limit, 3);
}

TEST(PatternSequenceTest, TheFullSetOpensWithOneOfEachGroupAndCoversTheRest) {
    const std::vector<int> first = {6, 27, 19, 9, 5, 14};
    const std::vector<int> second = {1, 2, 17, 20, 21, 24};
    for (uint32_t seed : {1u, 99u, 123456u}) {
        for (int pick = 0; pick < 6; ++pick) {
            auto full = PatternSequence::fullSet(seed, pick, 5 - pick);
            ASSERT_EQ(full.sequence.size(), 44u);
            EXPECT_EQ(full.limit, 45);
            EXPECT_EQ(full.sequence[0], first[size_t(pick)]);
            EXPECT_EQ(full.sequence[1], second[size_t(5 - pick)]);
            std::set<int> distinct(full.sequence.begin(), full.sequence.end());
            EXPECT_EQ(distinct.size(), 44u) << "no pattern twice in a cycle";
        }
    }
    // Different seeds give different orders.
    EXPECT_NE(PatternSequence::fullSet(1, 0, 0).sequence,
              PatternSequence::fullSet(2, 0, 0).sequence);
}

TEST(PatternSequenceTest, InterleavingLeavesOutTheFirstOfEachListForTheOpeners) {
    EXPECT_EQ(PatternSequence::interleave({10, 11, 12}, {20, 21, 22}, 1, 2),
              (std::vector<int>{1, 2, 11, 21, 12, 22}));
    EXPECT_EQ(PatternSequence::interleave({10, 11}, {20}, std::nullopt, std::nullopt),
              (std::vector<int>{10, 20, 11}));
}

TEST(PatternSequenceTest, AScoreAbove200ChoosesTheFullSetAndTheRebuildComesAfter44) {
    engine::Random::getInstance().seed(5);
    EXPECT_EQ(PatternSequence::rebuild(201, 0).limit, 45);
    EXPECT_EQ(PatternSequence::rebuild(0, 201).limit, 45);
    EXPECT_EQ(PatternSequence::rebuild(200, 200).limit, 3);

    std::vector<int> sequence;
    int index = -1;
    int limit = 44;
    int rebuilds = 0;
    auto rebuild = [&] {
        ++rebuilds;
        return PatternSequence::rebuild(500, 0);
    };
    for (int i = 0; i < 44; ++i) {
        PatternSequence::next(sequence, index, limit, rebuild);
    }
    EXPECT_EQ(rebuilds, 1);
    int fortyFifth = PatternSequence::next(sequence, index, limit, rebuild);
    EXPECT_EQ(rebuilds, 2) << "the 45th pattern starts a new cycle";
    const std::vector<int> openers = {6, 27, 19, 9, 5, 14};
    EXPECT_NE(std::find(openers.begin(), openers.end(), fortyFifth), openers.end());
}

TEST(PatternSequenceTest, AFixedSeedRepeatsTheSequence) {
    engine::Random::getInstance().seed(42);
    auto a = PatternSequence::rebuild(1000, 0).sequence;
    engine::Random::getInstance().seed(42);
    EXPECT_EQ(PatternSequence::rebuild(1000, 0).sequence, a);
}

// --- pickups ---------------------------------------------------------------------

TEST(PatternPickupsTest, BallAndCoinAlwaysASecondCoinSometimesAPowerupWhenDue) {
    engine::Random::getInstance().seed(3);
    std::set<size_t> plainSizes;
    std::set<int> powerups;
    for (int i = 0; i < 400; ++i) {
        bool afterContinue = false;
        auto plain = PatternPickups::draw(false, afterContinue);
        ASSERT_GE(plain.size(), 2u);
        EXPECT_EQ(plain[0], BLOCK_TYPE_BALL);
        EXPECT_EQ(plain[1], BLOCK_TYPE_COIN);
        plainSizes.insert(plain.size());
        auto withPowerup = PatternPickups::draw(true, afterContinue);
        BLOCK_TYPE last = withPowerup.back();
        EXPECT_TRUE(last == BLOCK_TYPE_FREEZE || last == BLOCK_TYPE_MULTIPLE ||
                    last == BLOCK_TYPE_FIREBALL);
        powerups.insert(last);
    }
    EXPECT_EQ(plainSizes, (std::set<size_t>{2, 3}));
    EXPECT_EQ(powerups.size(), 3u);

    bool afterContinue = true;
    auto granted = PatternPickups::draw(false, afterContinue);
    EXPECT_FALSE(afterContinue) << "the continue's powerup is given once";
    EXPECT_GE(granted.size(), 3u);
    EXPECT_NE(granted.back(), BLOCK_TYPE_COIN);
}

// --- placement on the field ---------------------------------------------------------

class PatternFieldTest : public TilesFieldTest {
protected:
    /// Makes the next add_pattern_blocks place pattern n.
    void queue(int n) {
        field_->patternSequence = {n};
        field_->patternIndex = 0;
        field_->patternSequenceLimit = 45;
    }
    std::vector<BlockObject*> tiles() const {
        std::vector<BlockObject*> out;
        for (BlockObject* o : field_->fieldObjects) {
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

TEST_F(PatternFieldTest, TileValuesFollowTheBallsAndTheMultiplier) {
    field_->ballsCount = 5;
    queue(2);
    field_->add_pattern_blocks(false);
    std::vector<int> values;
    for (BlockObject* t : tiles()) {
        values.push_back(t->getValue());
    }
    ASSERT_EQ(values.size(), 12u);
    // Row 1 "SsS.SsS".
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 6),
              (std::vector<int>{16, 11, 16, 16, 11, 16}));
}

TEST_F(PatternFieldTest, TheFirstPatternAfterAContinueIsEasier) {
    field_->ballsCount = 3;
    field_->easierAfterContinue = true;
    queue(2);
    field_->add_pattern_blocks(false);
    EXPECT_EQ(tiles()[0]->getValue(), 7) << "S: 3 x (3 - 1) + 1";
    EXPECT_EQ(tiles()[1]->getValue(), 4) << "s: 3 x (2 - 1) + 1";
    EXPECT_FALSE(field_->easierAfterContinue);
    queue(2);
    field_->add_pattern_blocks(false);
    EXPECT_EQ(tiles().back()->getValue(), 10) << "the next one is back to normal";
}

TEST_F(PatternFieldTest, PickupsComeFirstAndFillOnlyPickupCells) {
    struct Case {
        int pattern;
        std::set<size_t> counts;
    };
    std::set<size_t> seen5;
    std::set<size_t> seen2;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::getInstance().seed(seed);
        for (int pattern : {5, 2}) {
            field_->remove_all_field_objects();
            field_->patternsAdded = 0;
            queue(pattern);
            field_->add_pattern_blocks(false);
            const float y0 = H() - 4 * lh();
            std::set<std::pair<int, int>> cells;
            for (auto c : PatternTable::layout(pattern).pickupCells) {
                cells.insert({c.column, c.row});
            }
            size_t pickups = 0;
            bool tileSeen = false;
            for (BlockObject* o : field_->fieldObjects) {
                if (o->is_a_tile_block()) {
                    tileSeen = true;
                    continue;
                }
                EXPECT_FALSE(tileSeen) << "pickups precede the tiles";
                EXPECT_EQ(o->getValue(), 1);
                const float left =
                    W() * 0.5f - field_->getContainer()->getContentSize().width * 0.5f;
                int column = int(std::lround((o->getPositionX() - left - lh() * 0.5f) / lh())) + 1;
                int row = int(std::lround((o->getPositionY() - y0) / lh()));
                EXPECT_TRUE(cells.count({column, row})) << "pattern " << pattern;
                ++pickups;
            }
            (pattern == 5 ? seen5 : seen2).insert(pickups);
        }
    }
    EXPECT_EQ(seen5, (std::set<size_t>{2, 3}));
    EXPECT_EQ(seen2, (std::set<size_t>{3, 4}));
}

TEST_F(PatternFieldTest, ANewPatternGoesOneEmptyRowAboveTheHighestObject) {
    queue(5);
    field_->add_pattern_blocks(false);
    float highest = 0;
    for (BlockObject* o : field_->fieldObjects) {
        highest = std::max(highest, o->getPositionY());
    }
    EXPECT_NEAR(tiles()[0]->getPositionY(), H() - 4 * lh() + lh(), 1e-3f) << "first of a round";
    queue(5);
    field_->add_pattern_blocks(false);
    EXPECT_NEAR(tiles().back()->getPositionY(), highest + lh() + 3 * lh(), 1e-3f);
    EXPECT_EQ(field_->patternsAdded, 2);
}

TEST_F(PatternFieldTest, ANewPlayerSeesNineEightSixAndAStrongOneTheFullSet) {
    start();
    auto events = patternEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("\"pattern\":9,"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("\"pattern\":8,"), std::string::npos) << events[1];
    field_->add_pattern_blocks(false);
    EXPECT_NE(patternEvents()[2].find("\"pattern\":6,"), std::string::npos);
    field_->add_pattern_blocks(false);
    EXPECT_NE(patternEvents()[3].find("\"pattern\":9,"), std::string::npos);
}

TEST_F(PatternFieldTest, AStoredBestAbove200GetsTheFullSet) {
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 250);
    start();
    EXPECT_EQ(field_->patternSequenceLimit, 45);
    EXPECT_EQ(field_->patternSequence.size(), 44u);
    const std::vector<int> first = {6, 27, 19, 9, 5, 14};
    EXPECT_NE(std::find(first.begin(), first.end(), field_->patternSequence[0]), first.end());
}

TEST_F(PatternFieldTest, TheIntroPopsEveryObjectInFromNothing) {
    queue(5);
    field_->add_pattern_blocks(true);
    for (BlockObject* o : field_->fieldObjects) {
        EXPECT_FLOAT_EQ(o->getScaleX(), 0.0f);
    }
    frames(120);
    for (BlockObject* o : field_->fieldObjects) {
        EXPECT_NEAR(o->getScaleX(), o->baseScale, 1e-3f);
    }
}

// --- descent ---------------------------------------------------------------------

class DescentTest : public PatternFieldTest {
protected:
    void SetUp() override {
        PatternFieldTest::SetUp();
        field_->waitingFirstTap = false;
        field_->patternsAdded = 1;
    }
    float stepOf(BlockObject* o) {
        float before = o->getPositionY();
        field_->update_move_blocks(Gameplayb2d::kFrameTime);
        return before - o->getPositionY();
    }
};

TEST_F(DescentTest, TilesComeFasterWhileTheLowestIsStillNearTheTop) {
    const float a = field_->get_defauls_blocks_move_speed();
    BlockObject* high = place(BLOCK_TYPE_SQUARE, 5, {360, H() - 1.5f * lh()});
    EXPECT_NEAR(stepOf(high), 3.25f * a, 1e-4f);
    BlockObject* low = place(BLOCK_TYPE_SQUARE, 5, {360, H() * 0.6f});
    EXPECT_NEAR(stepOf(low), a, 1e-4f);
    EXPECT_NEAR(stepOf(high), a, 1e-4f) << "every object moves at the same speed";
}

TEST_F(DescentTest, OnlyPickupsLeftHighUpMoveAtNormalSpeed) {
    const float a = field_->get_defauls_blocks_move_speed();
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {360, H() - lh()});
    EXPECT_NEAR(stepOf(coin), a, 1e-4f);
}

TEST_F(DescentTest, FrozenOrWaitingFieldsStandStill) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 5, {360, H() * 0.6f});
    field_->freezeTime = 2;
    EXPECT_FLOAT_EQ(stepOf(tile), 0.0f);
    field_->freezeTime = 0;
    field_->waitingFirstTap = true;
    EXPECT_FLOAT_EQ(stepOf(tile), 0.0f);
    EXPECT_EQ(field_->patternsAdded, 1) << "no pattern is added either";
}

TEST_F(DescentTest, APatternArrivesWhenTheTopHasComeDownFarEnough) {
    place(BLOCK_TYPE_SQUARE, 5, {360, H() + lh() + 1});
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(patternEvents().size(), 0u);
    place(BLOCK_TYPE_SQUARE, 5, {200, H() + lh() - 1});
    field_->fieldObjects.erase(field_->fieldObjects.begin());
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(patternEvents().size(), 1u);
}

TEST_F(DescentTest, RemovingTheLastObjectPlacesANewPatternAboveTheScreen) {
    // High enough that the top-of-field check does not place one first.
    BlockObject* last = place(BLOCK_TYPE_SQUARE, 0, {360, H() + 2 * lh()});
    last->setIs_removed(true);
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(patternEvents().size(), 1u);
    ASSERT_FALSE(field_->fieldObjects.empty());
    EXPECT_EQ(std::count(field_->fieldObjects.begin(), field_->fieldObjects.end(), last), 0);
    for (BlockObject* o : field_->fieldObjects) {
        EXPECT_GT(o->getPositionY(), H()) << "placed above the screen";
    }
    EXPECT_TRUE(last->removeSpritePending);
}

TEST_F(DescentTest, ABrokenTileStaysWhereItIsWhileItShrinks) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 0, {360, H() * 0.6f});
    EXPECT_FLOAT_EQ(stepOf(tile), 0.0f);
}

TEST_F(DescentTest, ATileAtTheLineEndsTheRoundOnce) {
    const float line = field_->get_gameover_line_pos_y();
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 5, {200, 0});
    BlockObject* b = place(BLOCK_TYPE_SQUARE, 5, {300, 0});
    const float half = 0.5f * a->getContentSize().height * a->getScaleY();
    a->setPositionY(line + half + 1.0f);
    b->setPositionY(line + half + 1.0f);
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_FALSE(field_->is_gameover) << "not yet touching";
    a->setPositionY(line + half);
    b->setPositionY(line + half);
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_TRUE(field_->is_gameover);
    EXPECT_EQ(TraceRecorder::events("game_over").size(), 1u);
}

TEST_F(DescentTest, PickupsNeverEndTheRound) {
    place(BLOCK_TYPE_COIN, 1, {200, field_->get_gameover_line_pos_y()});
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_FALSE(field_->is_gameover);
}

TEST_F(DescentTest, TheLineBlinksWhileATileIsClose) {
    const float line = field_->get_gameover_line_pos_y();
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 5, {200, line + 0.3f * H()});
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(field_->gameoverLine->getActionByTag(1), nullptr);
    tile->setPositionY(line + 0.19f * H());
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_NE(field_->gameoverLine->getActionByTag(1), nullptr);
    tile->setPositionY(line + 0.3f * H());
    field_->update_move_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(field_->gameoverLine->getActionByTag(1), nullptr);
    EXPECT_EQ(field_->gameoverLine->getOpacity(), 0);
}

TEST_F(PatternFieldTest, AContinueClearsTheFieldAndPlacesTwoPatternsAsAtTheStart) {
    start();
    field_->add_pattern_blocks(false);
    std::vector<BlockObject*> old = field_->fieldObjects;
    field_->is_gameover = true;
    field_->continue_gameplay();
    for (BlockObject* o : old) {
        EXPECT_TRUE(o->removeSpritePending);
        EXPECT_EQ(std::count(field_->fieldObjects.begin(), field_->fieldObjects.end(), o), 0);
    }
    EXPECT_FALSE(field_->is_gameover);
    EXPECT_EQ(field_->patternsAdded, 2);
    auto events = patternEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_NE(events[3].find("\"pattern\":9,"), std::string::npos) << "the sequence starts over";
    EXPECT_NE(events[4].find("\"pattern\":8,"), std::string::npos);
    // The first pattern after the continue sits where a round's first does,
    // brings a powerup and has easier tiles.
    EXPECT_FALSE(field_->powerupAfterContinue);
    EXPECT_FALSE(field_->easierAfterContinue);
    float lowest = 1e9f;
    bool powerup = false;
    for (BlockObject* o : field_->fieldObjects) {
        lowest = std::min(lowest, o->getPositionY());
        powerup = powerup || o->getType() == BLOCK_TYPE_FREEZE ||
                  o->getType() == BLOCK_TYPE_MULTIPLE || o->getType() == BLOCK_TYPE_FIREBALL;
        if (o->is_a_tile_block() && o->getPositionY() < H()) {
            EXPECT_EQ(o->getValue(), field_->ballsCount * 1 + 1) << "pattern 9 is all s-tiles";
        }
    }
    EXPECT_TRUE(powerup);
    EXPECT_NEAR(lowest, H() - 4 * lh() + lh(), 1e-3f);
}

} // namespace
