// The game-over line at H x 0.275: a round ends when a tile's lower edge
// touches it. It is invisible until tiles come close; then it blinks slowly
// (type 1) and, at game over, fast (type 3).
//
// The sprite is a child of the field; the pointer is non-owning. The blink
// and fade actions are kept and run again each time the danger comes back.
#pragma once

#include "gameplay/FieldGeometry.h"

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace plinkzar {

class GameoverLine {
public:
    GameoverLine(engine::Node& field, const FieldGeometry& geometry);

    /// "line_0.png" as wide as the container, orange, invisible.
    void addLine();
    /// Blinks while danger (unless already), or stops blinking and hides.
    /// While the round is over only the game-over blink (type 3) starts.
    void do_gameover_line_effect(bool danger, int type, bool roundOver);
    /// Game over: whatever the line does stops where it is.
    void stop();
    /// After a continue: orange and invisible again.
    void reset();

    float getY() const { return geometry_.get_gameover_line_pos_y(); }
    bool isBlinking() const;
    engine::Sprite* getSprite() const { return line_; }

private:
    /// The slow or the fast blink, ready to run.
    engine::Action* blink(bool fast);

    engine::Node& field_;
    FieldGeometry geometry_;
    engine::Sprite* line_ = nullptr;
    // The blinks and the fade-out, made once each and run again.
    engine::RefPtr<engine::Action> slowBlink_;
    engine::RefPtr<engine::Action> fastBlink_;
    engine::RefPtr<engine::Action> fadeOut_;
};

} // namespace plinkzar
