// The 46 hand-made patterns in which tiles arrive, and how to read them.
//
// A pattern is 7 columns by 5 rows of cells, written here as text rows from
// the top (row 5) down to the bottom (row 1), each read left to right from
// column 1, so the table reads like the drawings it came from. Cell codes:
//   .  empty
//   o  a place where one of the pattern's pickups may be put
//   s S  square tile, multiplier 2 / 3
//   a A  triangle, not rotated, multiplier 2 / 3
//   b B  triangle rotated 90 degrees, multiplier 2 / 3
//   c C  triangle rotated -90 degrees, multiplier 2 / 3
//   d D  triangle rotated 180 degrees, multiplier 2 / 3
// The last two numbers of each entry count the tiles and the pickup cells;
// they are there to check the drawings against.
//
// The table is data only; layout() turns an entry into the tiles and
// pickup cells it places, bottom row first.
#pragma once

#include "gameplay/BlockObject.h"

#include <array>
#include <vector>

namespace plinkzar {

struct PatternDefinition {
    /// Rows 5 (top) to 1 (bottom), 7 cells each.
    std::array<const char*, 5> rows;
    int tiles;
    int cells;
};

class PatternTable {
public:
    static constexpr int kCount = 46;
    static constexpr int kColumns = 7;
    static constexpr int kRows = 5;

    struct TileCell {
        BLOCK_TYPE type;
        int multiplier;
        int column; ///< 1 to 7, left to right
        int row;    ///< 1 to 5, bottom to top
    };
    struct Cell {
        int column;
        int row;
    };
    struct Layout {
        /// In placement order: row 1 to 5, each row column 1 to 7.
        std::vector<TileCell> tiles;
        /// The pickup cells, in the same order.
        std::vector<Cell> pickupCells;
    };

    /// Entry number (0 to 45); a number outside the table reads as 0.
    static const PatternDefinition& definition(int number);
    /// The tiles and pickup cells of a pattern.
    static Layout layout(int number);
    /// The patterns that always bring a powerup pickup.
    static bool bringsPowerup(int number);
    /// What one cell code stands for; false for empty and pickup cells.
    static bool tileOfCode(char code, BLOCK_TYPE& type, int& multiplier);
};

} // namespace plinkzar
