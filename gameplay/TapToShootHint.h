// "TAP TO SHOOT": the hint just above the game-over line that pulses until
// the round's first touch, and then fades out and goes.
//
// The label is a child of the field until it goes; the pointer is
// non-owning and cleared when the hint is dismissed.
#pragma once

#include "gameplay/FieldGeometry.h"

namespace engine {
class Label;
class Node;
} // namespace engine

namespace plinkzar {

class TapToShootHint {
public:
    TapToShootHint(engine::Node& field, const FieldGeometry& geometry);

    /// White, one label height above the game-over line, pulsing forever.
    void addHint();
    /// Fades the hint out in 0.25 s and removes it.
    void dismiss();

    /// The hint, or null once dismissed.
    engine::Label* getLabel() const { return label_; }

private:
    engine::Node& field_;
    FieldGeometry geometry_;
    engine::Label* label_ = nullptr;
};

} // namespace plinkzar
