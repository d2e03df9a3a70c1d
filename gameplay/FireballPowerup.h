// The fireball powerup. Taking it sets the lead ball ablaze for the rest of
// the volley (whichever ball took it): the lead ball gets a flame and a
// fire-orange trail, every tile on the field turns into a sensor so that balls
// pass through, and each tile the fireball passes is hit with its whole
// value. Tiles that appear meanwhile stay solid. When the burning ball comes
// down the fire goes out and the tiles are solid again.
//
// It also arms the gun: at the next reload the gun shows its fire box, and
// the next volley starts as a fireball volley, disarming the gun.
//
// "Fireball volley" is the current volley's mark (bursts and landings look
// and sound of fire); it is cleared at every firing and set again when the
// new volley starts ablaze or a fireball is taken.
#pragma once

namespace plinkzar {

class Ball;
class Board;
class Gun;
class Volley;

class FireballPowerup {
public:
    FireballPowerup(Volley& volley, Board& board, Gun& gun)
        : volley_(volley), board_(board), gun_(gun) {}

    /// Sets the lead ball ablaze and makes the live tiles sensors.
    void do_powerup_fireball();
    /// Puts the lead ball's fire out and makes the tiles solid again.
    void disable_powerup_fireball();
    /// Arms (on) or disarms the gun, with its fire box.
    void activate_fireball_gun(bool on);
    /// A ball took the pickup: the gun is armed, this volley burns.
    void collect(Ball* ball);
    /// The firing of a volley: an armed gun fires it ablaze and is disarmed.
    void startVolley();
    /// A burning ball (the lead ball landing, or a continue) goes out.
    void putOut(Ball* ball);

    bool isArmed() const { return armed_; }
    bool isFireballVolley() const { return volleyBurns_; }

private:
    Volley& volley_;
    Board& board_;
    Gun& gun_;
    bool armed_ = false;
    bool volleyBurns_ = false;
};

} // namespace plinkzar
