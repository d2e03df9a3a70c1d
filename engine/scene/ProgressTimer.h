// A radial progress display: shows the part of a sprite swept by a hand that
// turns from twelve o'clock around the sprite's centre, clockwise (or
// anticlockwise when reversed), over `percentage` of a full turn.
#pragma once

#include "engine/scene/ProgressTarget.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
public:
    /// The sprite is retained and drawn by the timer (it is not a child).
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    /// 0 to 100; clamped.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    /// Reverse: the swept part grows anticlockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    bool reverse_ = false;
};

} // namespace engine
