// The descent of the board, once per frame: every object with a value moves
// down H x 0.000243 points (3.25 times that while no tile has come further
// down than two rows below the top, so a new round fills in quickly); a new
// pattern is asked for when the top of the board has come down to one row
// above the screen; objects marked removed are taken away (and when that
// empties the board, a pattern is asked for at once); the first tile whose
// lower edge reaches the game-over line ends the round; tiles within
// H x 0.2 of the line make the line blink.
//
// Whether the board moves at all this frame (it stands still until the
// first tap and while frozen) is the round's decision; the round also
// places the patterns and ends the round, through the Listener.
#pragma once

#include "gameplay/FieldGeometry.h"

namespace plinkzar {

class Board;
class GameoverLine;

class Descent {
public:
    class Listener {
    public:
        /// Place the next pattern now.
        virtual void descentNeedsPattern() = 0;
        /// A tile reached the game-over line (once per frame at most).
        virtual void descentTileAtLine() = 0;

    protected:
        ~Listener() = default;
    };

    Descent(Board& board, GameoverLine& line, const FieldGeometry& geometry, Listener& listener);

    /// One frame of descent. While roundOver, no pattern is asked for and no
    /// tile ends the round again; finished objects still go.
    void update_move_blocks(bool roundOver);

private:
    Board& board_;
    GameoverLine& line_;
    FieldGeometry geometry_;
    Listener& listener_;
};

} // namespace plinkzar
