// A fading trail behind a moving point: a textured ribbon through the last
// positions of the node, each fading out `fade` seconds after it was laid.
//
// Move the streak itself (setPosition, usually every frame to follow
// something); the ribbon is kept in the parent's coordinates. The texture
// runs across the ribbon (u) and along it (v from tail to head).
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <deque>
#include <string>

namespace engine {

class MotionStreak : public Node {
public:
    /// fade: seconds a point lives; minSegment: points closer than this to the
    /// last one are not laid; stroke: ribbon width in points. A missing
    /// texture file draws a plain ribbon of the colour.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    bool initWith(float fade, float minSegment, float stroke, const Color3B& color,
                  const std::string& textureFile);

    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    /// Forgets the trail.
    void reset();
    size_t getPointCount() const { return points_.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    MotionStreak() = default;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    std::deque<Point> points_;
    RefPtr<Texture2D> texture_;
    float fade_ = 0.5f;
    float minSegment_ = 0;
    float stroke_ = 1;
    bool started_ = false;
};

} // namespace engine
