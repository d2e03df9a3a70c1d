// What the game-over screen shows of a finished round: its score and the
// best score, the latter already including this round, so score >= best
// means the round set a new best.
#pragma once

namespace plinkzar {

struct GAMEOVER_INFO {
    int score = 0;
    int best = 0;
};

} // namespace plinkzar
