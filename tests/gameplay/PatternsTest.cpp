// Patterns: the table, the sequence rules, the pickups a pattern brings.
#include "gameplay/PatternPickups.h"
#include "gameplay/PatternSequence.h"
#include "gameplay/PatternTable.h"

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
            // One character for each of the seven columns; a dot keeps an empty cell's place.
            EXPECT_EQ(std::string(row).size(), 7u) << "pattern " << n;
        }
        PatternTable::Layout layout = PatternTable::layout(n);
        // The counts are stored beside the drawing, so whoever edits a row has to update them as
        // well. The layout is worked out from the letters and shows up a mismatch.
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
    // Rows and columns both count from 1, with row 1 at the bottom.
    EXPECT_EQ(layout.tiles[0].row, 1);
    EXPECT_EQ(layout.tiles[1].type, BLOCK_TYPE_TRIANGLE_R90);
    EXPECT_EQ(layout.tiles[2].type, BLOCK_TYPE_TRIANGLE_180);
    // Empty cells are skipped, so the index counts tiles and not columns: the third tile of
    // ".sb.ds." is the d in column 5.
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
    // The feed's pickup tests count on these two: pattern 2 brings a powerup by itself, pattern 5
    // does not.
    EXPECT_TRUE(PatternTable::bringsPowerup(2));
    EXPECT_FALSE(PatternTable::bringsPowerup(5));
}

// --- the sequence ---------------------------------------------------------------------

TEST(PatternSequenceTest, BeginnersCycleThroughNineEightSix) {
    EXPECT_EQ(PatternSequence::beginnerSet().sequence, (std::vector<int>{9, 8, 6, 5}));
    std::vector<int> sequence;
    // An empty sequence and index -1 are the state before any pattern. The first call has to
    // rebuild although the limit of 44 is far off.
    int index = -1;
    int limit = 44;
    std::vector<int> placed;
    for (int i = 0; i < 7; ++i) {
        // next() works on the caller's sequence, index and limit, and a rebuild replaces the limit
        // too: it ends as 3 here.
        placed.push_back(PatternSequence::next(sequence, index, limit,
                                               [] { return PatternSequence::rebuild(0, 0); }));
    }
    // The limit of 3 ends a cycle before the set's fourth entry, so 5 is never placed: the fourth
    // call rebuilds and gives 9 again.
    EXPECT_EQ(placed, (std::vector<int>{9, 8, 6, 9, 8, 6, 9}));
    EXPECT_EQ(limit, 3);
}

TEST(PatternSequenceTest, TheFullSetOpensWithOneOfEachGroupAndCoversTheRest) {
    const std::vector<int> first = {6, 27, 19, 9, 5, 14};
    const std::vector<int> second = {1, 2, 17, 20, 21, 24};
    for (uint32_t seed : {1u, 99u, 123456u}) {
        for (int pick = 0; pick < 6; ++pick) {
            // The picks choose the two openers by index. Running one up and the other down covers
            // all six of each group and shows that they are independent: pick 0 opens with 6 and
            // 24, pick 5 with 14 and 1.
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
    // The openers 1 and 2 stand in for the heads 10 and 20, which are dropped; the rest alternate
    // from 11 and 21.
    EXPECT_EQ(PatternSequence::interleave({10, 11, 12}, {20, 21, 22}, 1, 2),
              (std::vector<int>{1, 2, 11, 21, 12, 22}));
    // Without openers nothing is dropped. The lists may differ in length: once the second is used
    // up, the first goes on alone with 11.
    EXPECT_EQ(PatternSequence::interleave({10, 11}, {20}, std::nullopt, std::nullopt),
              (std::vector<int>{10, 20, 11}));
}

TEST(PatternSequenceTest, AScoreAbove200ChoosesTheFullSetAndTheRebuildComesAfter44) {
    engine::Random::getInstance().seed(5);
    // Either of the two scores is enough by itself, and the comparison is strict: 200 and 200
    // still give the beginners' limit of 3.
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
    // The first call rebuilds and the other 43 walk through the rest of the 44 entries, so one
    // rebuild serves all of them.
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
    // The generator is shared and moves on with each draw, so it has to be set back to the same
    // point before the second rebuild.
    engine::Random::getInstance().seed(42);
    EXPECT_EQ(PatternSequence::rebuild(1000, 0).sequence, a);
}

// --- pickups ---------------------------------------------------------------------

TEST(PatternPickupsTest, BallAndCoinAlwaysASecondCoinSometimesAPowerupWhenDue) {
    engine::Random::getInstance().seed(3);
    std::set<size_t> plainSizes;
    std::set<int> powerups;
    // Enough draws for both plain sizes and all three powerups to appear; the fixed seed above
    // keeps the outcome the same on each run.
    for (int i = 0; i < 400; ++i) {
        bool afterContinue = false;
        auto plain = PatternPickups::draw(false, afterContinue);
        ASSERT_GE(plain.size(), 2u);
        EXPECT_EQ(plain[0], BLOCK_TYPE_BALL);
        EXPECT_EQ(plain[1], BLOCK_TYPE_COIN);
        plainSizes.insert(plain.size());
        auto withPowerup = PatternPickups::draw(true, afterContinue);
        // The powerup comes after the ball and the coins, so the last entry tells which one was
        // drawn.
        BLOCK_TYPE last = withPowerup.back();
        EXPECT_TRUE(last == BLOCK_TYPE_FREEZE || last == BLOCK_TYPE_MULTIPLE ||
                    last == BLOCK_TYPE_FIREBALL);
        powerups.insert(last);
    }
    EXPECT_EQ(plainSizes, (std::set<size_t>{2, 3}));
    EXPECT_EQ(powerups.size(), 3u);

    bool afterContinue = true;
    // No powerup is due by the pattern itself (false), so the one drawn comes from the flag alone.
    // draw() clears the flag through the reference.
    auto granted = PatternPickups::draw(false, afterContinue);
    EXPECT_FALSE(afterContinue) << "the continue's powerup is given once";
    EXPECT_GE(granted.size(), 3u);
    // The size alone would prove nothing, since a ball and two coins also make three; the last
    // entry must not be a coin.
    EXPECT_NE(granted.back(), BLOCK_TYPE_COIN);
}

} // namespace
