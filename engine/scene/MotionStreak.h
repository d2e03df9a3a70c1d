// A fading trail behind a moving point: a textured ribbon through the last
// positions of the node, each fading out `fade` seconds after it was laid.
//
// Move the streak itself (setPosition, usually every frame to follow
// something); the ribbon is kept in the parent's coordinates. The texture
// runs across the ribbon (u) and along it (v from tail to head).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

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
    size_t getPointCount() const { return points_.size() - first_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    MotionStreak() = default;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    // The live points are points_[first_...]: faded ones are passed over
    // and dropped in bulk, so the trail keeps its room as it moves.
    std::vector<Point> points_;
    size_t first_ = 0;
    // The drawing's vertices and indices, kept for their room.
    std::vector<Renderer::Vertex> vertices_;
    std::vector<int> indices_;
    RefPtr<Texture2D> texture_;
    float fade_ = 0.5f;
    float minSegment_ = 0;
    float stroke_ = 1;
    bool started_ = false;
};

} // namespace engine
