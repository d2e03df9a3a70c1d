/*
 * Turns a pattern number into objects on the board. The sequence state is handed to
 * PatternSequence::next, which picks the number and rebuilds the list when needed; the table then
 * gives the cells, PatternPickups the pickups, and the board is asked to place the objects. Two
 * flags set by a continue last until they are used up: one inside the pickup draw, the other after
 * tiles have been placed.
 */
#include "gameplay/PatternFeed.h"

#include "gameplay/Board.h"
#include "gameplay/PatternPickups.h"
#include "gameplay/PatternTable.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "progress/KVUserDefault.h"

#include <cstdio>

namespace plinkzar {

namespace {

// The intro pop of a pattern: each object waits its turn and springs to size.
constexpr float kIntroStagger = 0.075f;
constexpr float kIntroPopTime = 0.4f;
constexpr float kIntroPopPeriod = 0.6f;

// The spring aims at the base scale, because the current scale has just been set to zero.
void runIntroPop(BlockObject* object, float delay) {
    object->setScale(0.0f);
    object->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseElasticOut::create(
            engine::ScaleTo::create(kIntroPopTime, object->getBaseScale()), kIntroPopPeriod)));
}

} // namespace

PatternSequence::Rebuilt PatternFeed::rebuildFromStore(int score) {
    char key[32];
    std::snprintf(key, sizeof key, "score_%i", 0);
    return PatternSequence::rebuild(KVUserDefault::getInstance()->getIntegerForKey(key, 0), score);
}

// An empty function passed as rebuild falls back to rebuildFromStore, so rebuild_ can be called
// without a check.
PatternFeed::PatternFeed(Board& board, const FieldGeometry& geometry, Rebuild rebuild)
    : board_(board), geometry_(geometry),
      rebuild_(rebuild ? std::move(rebuild) : Rebuild(rebuildFromStore)) {}

void PatternFeed::add_pattern_blocks(bool intro, int ballsCount, int score) {
    const int pattern = PatternSequence::next(
        patternSequence_, patternIndex_, patternSequenceLimit_, [&] { return rebuild_(score); });

    const float W = geometry_.getFieldSize().width;
    const float H = geometry_.getFieldSize().height;
    const float Wc = geometry_.getContainerSize().width;
    const float lh = geometry_.get_blocks_line_height();

    // Row 1 of a new pattern goes one empty row above the highest object.
    float y0 = H - 4.0f * lh;
    // Rows count from 1, so row 1 lands at y0 + lh: one lh above the highest centre for the gap
    // and one more for the row itself. With nothing left on the board, row 1 goes to H + 2 lh
    // instead.
    if (patternsAdded_ > 0) {
        const BlockObject* highest = board_.getHighestObject();
        y0 = highest ? highest->getPositionY() + lh : H + lh;
    }
    auto centreOf = [&](int column, int row) {
        return engine::Vec2(W * 0.5f - Wc * 0.5f + lh * 0.5f + lh * float(column - 1),
                            y0 + lh * float(row));
    };

    const PatternTable::Layout layout = PatternTable::layout(pattern);
    const std::vector<BLOCK_TYPE> pickups =
        PatternPickups::draw(PatternTable::bringsPowerup(pattern), powerupAfterContinue_);
    const std::vector<PatternTable::Cell> cells = PatternPickups::shuffledCells(layout.pickupCells);

    int pickupsPlaced = 0;
    for (size_t i = 0; i < pickups.size() && i < cells.size(); ++i) {
        BlockObject* pickup =
            board_.placeBlock(centreOf(cells[i].column, cells[i].row), pickups[i], 1);
        if (!pickup) {
            continue;
        }
        ++pickupsPlaced;
        if (intro) {
            runIntroPop(pickup, kIntroStagger);
        }
    }

    int tilesPlaced = 0;
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
        const PatternTable::TileCell& tile = layout.tiles[i];
        // With 10 balls, a tile of multiplier 2 is normally placed with 10 * 2 + 1 = 21; after a
        // continue it gets 10 * 1 + 1 = 11.
        const int multiplier = tile.multiplier - (easierAfterContinue_ ? 1 : 0);
        BlockObject* object = board_.placeBlock(centreOf(tile.column, tile.row), tile.type,
                                                ballsCount * multiplier + 1);
        if (!object) {
            continue;
        }
        ++tilesPlaced;
        if (intro) {
            runIntroPop(object, float(i) * kIntroStagger);
        }
    }
    // If no tile could be placed, the flag stays set for the next pattern.
    if (tilesPlaced > 0) {
        easierAfterContinue_ = false;
    }
    ++patternsAdded_;
    engine::Trace::event(
        "pattern_added",
        {{"pattern", pattern}, {"tiles", tilesPlaced}, {"pickups", pickupsPlaced}});
}

// Index -1 makes the next call rebuild the sequence, and a pattern count of zero makes that
// pattern start from the top of the field without asking for the highest object.
void PatternFeed::restartAfterContinue() {
    patternSequence_.clear();
    patternIndex_ = -1;
    patternsAdded_ = 0;
    powerupAfterContinue_ = true;
    easierAfterContinue_ = true;
}

} // namespace plinkzar
