// Puts the game's overlays over whatever scene runs (the development scene,
// as a rule), so that each can be seen, played, screenshotted and tested on
// its own, away from the game scene that owns them in play (the desktop
// host's `overlay NAME` input command).
//
// Each overlay goes in at the z-order the game scene gives it, with the
// bindings that make it usable on its own: the menu's play runs its exit and
// removes it, its tutorial button opens the tutorial; the HUD comes with the
// coin counter, shown as at the start of play, and its pause button opens
// the pause overlay; the pause overlay's continue runs its exit and removes
// it; got-it removes the tutorial at once; the loading cover removes itself
// after its 2.5 s; the game-over screen ("gameover": a new best of 120 with
// the continue offer, "gameover_buttons": 57 under a best of 240 with all
// buttons and the shop badge) is closed by restart, main menu and continue;
// the shop ("shop") is closed by its back button and by a tap on the
// selected skin, and its video button asks for a shop video.
// "none" removes every overlay put up this way.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace plinkzar {

class DevOverlays {
public:
    /// The names show() knows: "loading", "menu", "hud", "pause",
    /// "tutorial", "gameover", "gameover_buttons", "shop" and "none".
    static const std::vector<std::string>& names();

    /// Puts the named overlay into parent (the running scene when null);
    /// false for an unknown name or when there is no scene.
    static bool show(const std::string& name, engine::Node* parent = nullptr);

    /// The input command's words (one name); false when they name nothing.
    static bool handle(const std::vector<std::string>& words);
};

} // namespace plinkzar
