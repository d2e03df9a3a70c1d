// What the pause overlay asks of its owner: the best score to show. The
// base answers with the stored best; the game scene answers with the larger
// of that and the running round's score.
#pragma once

#include "app/Game.h"

namespace plinkzar {

class PauseDelegate {
public:
    virtual ~PauseDelegate() = default;
    /// The best score to show as "BEST: %i".
    virtual int get_high_score() { return Game::getScore(0); }
};

} // namespace plinkzar
