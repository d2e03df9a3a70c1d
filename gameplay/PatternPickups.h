// Which pickups a pattern brings: always an extra ball and a coin, a second
// coin about one time in three (35 %), and one powerup (freeze, multiple or
// fireball, equally likely) when the pattern is one of the powerup set or
// the round has just been continued. The pickups go on the pattern's pickup
// cells in a shuffled order; pickups that find no cell are dropped.
//
// Every draw goes through engine::Random.
#pragma once

#include "gameplay/BlockObject.h"
#include "gameplay/PatternTable.h"

#include <vector>

namespace plinkzar {

class PatternPickups {
public:
    /// The percentage chance of a second coin.
    static constexpr int kSecondCoinChance = 35;

    /// The pickups of one pattern, in placement order. Clears
    /// powerupAfterContinue when it grants the powerup.
    static std::vector<BLOCK_TYPE> draw(bool powerupPattern, bool& powerupAfterContinue);
    /// The pickup cells in the shuffled order they are filled in.
    static std::vector<PatternTable::Cell> shuffledCells(std::vector<PatternTable::Cell> cells);
};

} // namespace plinkzar
