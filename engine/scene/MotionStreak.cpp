/*
 * Lays a trail of points as the node is moved and draws them as a ribbon of triangles. setPosition
 * appends points at the back, update ages them all by the same step, and draw gives each live
 * point two vertices, one on either side of the path. Since points are appended in order and age
 * together, the oldest are at the front, so update finds the faded ones by moving first_ forward.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    auto* m = new MotionStreak();
    if (!m->initWith(fade, minSegment, stroke, color, textureFile)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool MotionStreak::initWith(float fade, float minSegment, float stroke, const Color3B& color,
                            const std::string& textureFile) {
    Node::init();
    // Ages are divided by fade_ in draw, so it must stay above zero.
    fade_ = fade > 0 ? fade : 0.01f;
    minSegment_ = minSegment;
    stroke_ = stroke;
    color_ = color;
    // Room for the points a trail holds at 60 frames a second (one a frame
    // at most, twice that before the faded ones are dropped), so a moving
    // trail allocates nothing.
    points_.reserve(64 + 2 * static_cast<size_t>(std::ceil(fade_ * 60.0f)));
    if (!textureFile.empty()) {
        texture_.reset(Director::getInstance().getTextureCache().addImage(textureFile));
    }
    scheduleUpdate();
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
}

void MotionStreak::setPosition(const Vec2& position) {
    Node::setPosition(position);
    if (!started_) {
        started_ = true;
        points_.push_back({position, 0});
        return;
    }
    const bool empty = first_ == points_.size();
    const Point& head = empty ? Point{position, 0} : points_.back();
    float d = head.position.distance(position);
    // The distance is taken from the last point laid, so small steps add up: with a minSegment of
    // 3 and a point at x = 0, x = 2 lays nothing and x = 3 does. Testing d > 0 keeps a resting
    // node from laying duplicates when minSegment is 0.
    if (empty || (d > 0 && d >= minSegment_)) {
        points_.push_back({position, 0});
    }
}

void MotionStreak::reset() {
    points_.clear();
    first_ = 0;
    started_ = false;
}

void MotionStreak::update(float dt) {
    for (size_t i = first_; i < points_.size(); ++i) {
        points_[i].age += dt;
    }
    while (first_ < points_.size() && points_[first_].age >= fade_) {
        ++first_;
    }
    if (first_ == points_.size()) {
        points_.clear();
        first_ = 0;
    } else if (first_ >= 32 && first_ * 2 >= points_.size()) {
        // At least half of the entries have faded by now, so no more points are moved than
        // dropped: with 80 entries and first_ at 40, 40 move down.
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& t) {
    // One point has no direction, and the division by n - 1 below needs at least two.
    if (getPointCount() < 2 || opacity_ == 0) {
        return;
    }
    // Points are in the parent's space; undo this node's own placement.
    AffineTransform toWorld = t * getNodeToParentTransform().inverted();
    std::vector<Renderer::Vertex>& verts = vertices_;
    std::vector<int>& indices = indices_;
    verts.clear();
    indices.clear();
    const Point* points = points_.data() + first_;
    size_t n = getPointCount();
    float half = stroke_ * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = points[i].position;
        Vec2 prev = points[i > 0 ? i - 1 : i].position;
        Vec2 next = points[i + 1 < n ? i + 1 : i].position;
        // The direction runs from the neighbour before to the one after, which turns the ribbon
        // evenly at bends; an end point stands in for its own missing neighbour.
        Vec2 dir = (next - prev).normalized();
        Vec2 normal(-dir.y, dir.x);
        // A point of age 0.25 with a fade of 0.5 has a life of 0.5, so an opacity of 255 gives an
        // alpha of 127.
        float life = 1.0f - std::clamp(points[i].age / fade_, 0.0f, 1.0f);
        Color4B c{color_.r, color_.g, color_.b,
                  static_cast<uint8_t>(static_cast<float>(opacity_) * life)};
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        verts.push_back({toWorld.apply(p + normal * half), c, {0.0f, v}});
        verts.push_back({toWorld.apply(p - normal * half), c, {1.0f, v}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1, so for i = 1 the segment's triangles are 0, 1,
            // 2 and 2, 1, 3.
            int a = static_cast<int>(2 * (i - 1));
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
    }
    renderer.drawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

} // namespace engine
