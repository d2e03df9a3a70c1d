// The ball skin chosen in the shop, as the field shows and sounds it: the
// picture and tint of the selected ball item on the balls and the gun, and
// the sound a volley is fired with (eight skins have their own shot, the
// others share "col_tile").
#pragma once

namespace engine {
class Sprite;
}

namespace plinkzar {

class BallSkin {
public:
    /// Gives the sprite the selected skin's picture and tint, keeping its
    /// on-screen width. Null does nothing.
    static void applyTo(engine::Sprite* sprite);
    /// The sound (gSound) of a volley fired with that ball item selected.
    static int getFireSound(int selectedItem);
    /// The sound of a volley with the current selection.
    static int getSelectedFireSound();
};

} // namespace plinkzar
