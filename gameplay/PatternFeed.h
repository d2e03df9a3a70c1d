// Feeds the board with patterns: it keeps the round's place in the pattern
// sequence and places the next pattern one empty row above the highest
// object (the first of a round near the top of the screen). Pickups go
// first, on shuffled pickup cells; then the tiles, each worth the balls the
// gun holds times its multiplier, plus one. With intro, the new objects pop
// in one after another.
//
// A continue starts the sequence over; the first pattern after it brings a
// powerup, and the first one that places tiles makes them one multiplier
// weaker.
//
// Where a new sequence comes from is a function of the current score, so
// that a test can hand in its own; the field's reads the best score from
// the store (PatternSequence::rebuild).
#pragma once

#include "gameplay/FieldGeometry.h"
#include "gameplay/PatternSequence.h"

#include <functional>
#include <vector>

namespace plinkzar {

class Board;

class PatternFeed {
public:
    /// A new sequence for a round with that score.
    using Rebuild = std::function<PatternSequence::Rebuilt(int score)>;
    /// The field's rebuild: stored best score "score_0" and current score.
    static PatternSequence::Rebuilt rebuildFromStore(int score);

    PatternFeed(Board& board, const FieldGeometry& geometry, Rebuild rebuild = rebuildFromStore);

    /// Chooses and places the next pattern for a gun of ballsCount balls.
    void add_pattern_blocks(bool intro, int ballsCount, int score);
    /// After a continue: a new sequence, placed as at the start of a round,
    /// with a powerup and easier tiles first.
    void restartAfterContinue();

    const std::vector<int>& getPatternSequence() const { return patternSequence_; }
    int getPatternIndex() const { return patternIndex_; }
    int getPatternSequenceLimit() const { return patternSequenceLimit_; }
    int getPatternsAdded() const { return patternsAdded_; }
    bool getPowerupAfterContinue() const { return powerupAfterContinue_; }
    bool getEasierAfterContinue() const { return easierAfterContinue_; }

private:
    Board& board_;
    FieldGeometry geometry_;
    Rebuild rebuild_;
    std::vector<int> patternSequence_;
    int patternIndex_ = -1;
    int patternSequenceLimit_ = 44;
    int patternsAdded_ = 0;
    bool powerupAfterContinue_ = false;
    bool easierAfterContinue_ = false;
};

} // namespace plinkzar
