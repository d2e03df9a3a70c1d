// Makes the Box2D bodies of the playing field and keeps its one collision
// rule: balls are category 2 and meet only category 4 (tiles, pickups,
// walls, floor, arc), so a ball meets everything on the field but never
// another ball. Nothing on the field has friction; balls bounce fully (the
// mixed restitution is the larger of the two sides, 1 for a ball), and
// pickups are sensors that report contacts without deflecting the ball.
//
// Every body made here carries its sprite as user data and is handed to the
// sprite (KVPhysicsSprite::setBody); the world owns it.
#pragma once

#include "engine/core/Types.h"

#include <box2d/box2d.h>

#include <vector>

namespace plinkzar {

class BlockObject;
class KVPhysicsSprite;

class FieldBodies {
public:
    static constexpr uint16 kBallCategory = 2;
    static constexpr uint16 kFieldCategory = 4;

    explicit FieldBodies(b2World& world) : world_(world) {}

    b2World& getWorld() const { return world_; }

    /// A ball's dynamic body: a circle of that diameter (points) at position.
    b2Body* addBallBody(KVPhysicsSprite& ball, const engine::Vec2& position, float diameter);
    /// A static body at the sprite's position with one fixture of shape that
    /// the balls bounce off (walls, floor, arc).
    b2Body* addStaticBody(KVPhysicsSprite& sprite, const b2Shape& shape, float restitution);
    /// A pickup's static body: a sensor circle of that diameter (points).
    b2Body* addPickupBody(BlockObject& pickup, float diameter);
    /// A tile's static body with the outline called shapeName in the shapes
    /// file, scaled to the tile as it is displayed; the outline's own
    /// density, friction, restitution and filter give way to the field's.
    b2Body* addTileBody(BlockObject& tile, const char* shapeName);

    /// Makes every fixture of every live tile among objects a sensor (balls
    /// pass through) or solid again.
    static void setTileSensors(const std::vector<BlockObject*>& objects, bool sensor);

private:
    b2Body* addStaticBodyAt(KVPhysicsSprite& sprite, const engine::Vec2& position, float angle);

    b2World& world_;
};

} // namespace plinkzar
