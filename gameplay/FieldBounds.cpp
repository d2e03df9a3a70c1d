/*
 * Builds the fixed edges of the field as sprites with static bodies, and computes the path of
 * points above the arc. Each piece is sized and placed in points first, because its body is made
 * at the sprite's current position; the shape is then given in metres. The arc's centre and
 * diameter set the ring, the path and the height of the floor, so these are built together in one
 * call. Until then getArcCenter answers with a fallback and the path is empty.
 */
#include "gameplay/FieldBounds.h"

#include "gameplay/FieldBodies.h"
#include "gameplay/FieldTag.h"
#include "gameplay/KVPhysicsSprite.h"
#include "gameplay/NodeSize.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace plinkzar {

namespace {

constexpr float kMetres = KVPhysicsSprite::kMetresPerPoint;

} // namespace

FieldBounds::FieldBounds(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry)
    : field_(field), bodies_(bodies), geometry_(geometry) {}

engine::Vec2 FieldBounds::getArcCenter() const {
    return arcCircle_ ? arcCircle_->getPosition()
                      : engine::Vec2(geometry_.getFieldSize().width * 0.5f, 0);
}

void FieldBounds::add_side_walls() {
    const float W = geometry_.getFieldSize().width;
    const float H = geometry_.getFieldSize().height;
    const float Wc = geometry_.getContainerSize().width;
    const float t = Wc * 0.01f;
    struct WallPlace {
        engine::Size size;
        engine::Vec2 centre;
    };
    // Each side wall's centre lies a full t outside the container but its half thickness is t / 2,
    // so the inner face is t / 2 outside. With W = Wc = 420, t is 4.2 and the left wall spans x
    // from -6.3 to -2.1.
    const WallPlace walls[] = {
        {{t, H}, {W / 2 - Wc / 2 - t, H / 2}},
        {{t, H}, {W / 2 + Wc / 2 + t, H / 2}},
        {{Wc, t}, {W / 2, H - H * 0.08f + t}},
    };
    for (const WallPlace& place : walls) {
        KVPhysicsSprite* wall = KVPhysicsSprite::create();
        wall->setTextureRect(engine::Rect(0, 0, place.size.width, place.size.height));
        wall->setColor(engine::Color3B{255, 0, 0});
        wall->setOpacity(0);
        setFieldTag(*wall, FieldTag::Wall);
        wall->setPosition(place.centre);
        field_.addChild(wall);

        b2PolygonShape box;
        // SetAsBox takes half extents, hence the division by 2.
        box.SetAsBox(place.size.width / 2 * kMetres, place.size.height / 2 * kMetres);
        bodies_.addStaticBody(*wall, box, 1);
    }
}

void FieldBounds::add_bottom_arc() {
    const float W = geometry_.getFieldSize().width;
    const engine::Size c = geometry_.getContainerSize();
    // Despite the getter's name this is used as a diameter: for Wc = 420 it is 189, and the body's
    // radius is 94.5 points.
    const float d = geometry_.getArcRadius();
    const float bw = geometry_.getBallWidth();
    const engine::Vec2 centre(W * 0.5f, c.height * 0.1f);

    arcCircle_ = KVPhysicsSprite::create("circle_big.png");
    scaleToWidth(*arcCircle_, d);
    arcCircle_->setColor(engine::Color3B{70, 71, 72});
    arcCircle_->setOpacity(255);
    setFieldTag(*arcCircle_, FieldTag::Arc);
    arcCircle_->setPosition(centre);
    field_.addChild(arcCircle_, 5);
    b2CircleShape circle;
    circle.m_radius = d / 2 * kMetres;
    bodies_.addStaticBody(*arcCircle_, circle, 0);
    arcCircle_->setBodyFollowsSprite(true);

    engine::Sprite* ring = engine::Sprite::create("circle_big.png");
    scaleToWidth(*ring, d * 0.925f);
    ring->setColor(engine::Color3B{49, 50, 51});
    ring->setOpacity(255);
    setFieldTag(*ring, FieldTag::Arc);
    ring->setPosition(centre);
    field_.addChild(ring, 5);

    // The path: points spaced about Wc x 0.015 apart along the circle,
    // from 78 degrees left of straight up to 78 degrees right of it.
    int spacing = std::max(1, static_cast<int>(c.width * 0.015f));
    // For Wc = 420 the spacing is 6, n is 98 and 360 / 98 rounds up to a step of 4 degrees, giving
    // 40 points. The lower limits of 1 prevent a division by zero and a step of 0, which would
    // never advance the angle.
    int n = std::max(1, static_cast<int>(M_PI * d / spacing));
    int step = std::max(1, static_cast<int>(std::ceil(360.0 / n)));
    float radius = d / 2 + 0.65f * bw;
    arcPath_.clear();
    for (int a = -78; a <= 78 && static_cast<int>(arcPath_.size()) < n; a += step) {
        // The angle is measured from straight up, so sine gives x and cosine gives y; negative
        // angles lie to the left.
        double rad = a * M_PI / 180.0;
        arcPath_.emplace_back(centre.x + static_cast<float>(std::sin(rad)) * radius,
                              centre.y + static_cast<float>(std::cos(rad)) * radius);
    }

    floorRect_ = KVPhysicsSprite::create();
    // The floor reaches from y = 0 up to the arc's centre. Drawn at 6, above the arc's 5, it
    // covers the lower half of the circle and ring and leaves the upper half showing.
    floorRect_->setTextureRect(engine::Rect(0, 0, c.width, centre.y));
    floorRect_->setColor(engine::Color3B{49, 50, 51});
    floorRect_->setOpacity(255);
    setFieldTag(*floorRect_, FieldTag::Floor);
    floorRect_->setPosition(W * 0.5f, centre.y / 2);
    field_.addChild(floorRect_, 6);
    b2PolygonShape box;
    box.SetAsBox(c.width / 2 * kMetres, centre.y / 2 * kMetres);
    bodies_.addStaticBody(*floorRect_, box, 0);
    floorRect_->setBodyFollowsSprite(true);
}

} // namespace plinkzar
