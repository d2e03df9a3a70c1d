// Development: the game-over screen over the running development scene, so
// that it can be played, traced and screenshotted before the game scene
// that shows it exists.
//
// `FRAME overlay gameover [offer|buttons] [SCORE [BEST]] [badge]` in an
// input script: "offer" (the default) shows the continue offer, "buttons"
// the full set at once; SCORE defaults to 120 and BEST to SCORE (a new
// best); "badge" shows the shop badge. The round beneath is paused. Restart
// and main menu start a fresh development round (0.35 s fade); continue
// closes the screen, as a watched video would; the other buttons are only
// traced.
#pragma once

#include <string>
#include <vector>

namespace desktop {

/// Puts the screen up as described above; false (nothing shown) when the
/// arguments are not understood or no development scene is running.
bool showDevGameover(const std::vector<std::string>& args);

} // namespace desktop
