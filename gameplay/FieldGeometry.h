// The lengths of the playing field. Everything on the field is a fraction of
// the layout container (Wc x Hc, the 9:16 area of the physics layer) or of
// the field layer's own size (W x H); this value holds both sizes and gives
// the derived lengths the parts of the field build with. It is taken once
// when the field is made: the layer's size does not change afterwards.
#pragma once

#include "engine/core/Types.h"

#include <box2d/box2d.h>

namespace plinkzar {

class FieldGeometry {
public:
    FieldGeometry() = default;
    FieldGeometry(const engine::Size& field, const engine::Size& container)
        : field_(field), container_(container) {}

    /// W x H: the field layer's content size, points.
    const engine::Size& getFieldSize() const { return field_; }
    /// Wc x Hc: the layout container's size, points.
    const engine::Size& getContainerSize() const { return container_; }

    /// Wc x 0.04 points.
    float getBallWidth() const { return container_.width * 0.04f; }
    /// Wc x 0.0275 metres per second of world time.
    float getBallSpeed() const { return container_.width * 0.0275f; }
    /// Wc x 0.45: the displayed diameter of the arc circle.
    float getArcRadius() const { return container_.width * 0.45f; }
    /// Wc / 7: the side of one cell of the 7-column tile grid.
    float get_blocks_line_height() const { return container_.width / 7.0f; }
    /// (0, -Hc x 0.00025) metres per second squared.
    b2Vec2 getNormalGravity() const { return b2Vec2(0.0f, -container_.height * 0.00025f); }
    /// H x 0.000243: points the tiles descend per frame.
    float get_defauls_blocks_move_speed() const { return field_.height * 0.000243f; }
    /// H x 0.275.
    float get_gameover_line_pos_y() const { return field_.height * 0.275f; }

private:
    engine::Size field_;
    engine::Size container_;
};

} // namespace plinkzar
