// The packaged assets the game cannot be played without, checked once at
// launch: the tile outlines (the shapes file, which must hold the bodies
// "square" and "triangle"), the one font, and the two tile pictures, whose
// size the tiles' bodies take. Without any of them the tiles have no
// collision or nothing can be read, so every round would score 0 without a
// word; the launch stops instead, with one line per file naming it, and the
// host exits non-zero. Assets the game can do without (sounds, decorations)
// are not checked here: they degrade with one line each where they are used.
//
// The check loads through the same readers the game uses (the shape cache,
// the label's font, the texture cache), so what passes here is what the
// round gets, already loaded. Call it after the search paths and the
// content scale factor are installed, so the size-class pictures are the
// ones checked.
#pragma once

#include <string>
#include <vector>

namespace plinkzar {

class RequiredAssets {
public:
    /// The files checked, by the name the game reads them under.
    static std::vector<std::string> files();
    /// Checks every file; logs one line for each that is missing or
    /// unreadable. True when all are fine.
    static bool check();
};

} // namespace plinkzar
