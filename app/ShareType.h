// Why a screenshot share was started: from the game-over screen or from the
// main menu. Both make the same share.
#pragma once

namespace plinkzar {

enum share_type {
    SHARE_TYPE_GAMEOVER = 0,
    SHARE_TYPE_MENU = 1,
};

} // namespace plinkzar
