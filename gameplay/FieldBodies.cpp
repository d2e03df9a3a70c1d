/*
 * Turns positions and sizes in points into Box2D bodies in metres and links each body with its
 * sprite in both directions. The static bodies go through addStaticBodyAt, which makes the body
 * and both links before it has a fixture; the callers then add their own. Balls are built
 * separately because they are dynamic. Tiles get their fixtures from the shape cache, and the
 * field's own values are then written over them.
 */
#include "gameplay/FieldBodies.h"

#include "gameplay/BlockObject.h"
#include "gameplay/GB2ShapeCache.h"
#include "gameplay/KVPhysicsSprite.h"

namespace plinkzar {

namespace {

constexpr float kMetres = KVPhysicsSprite::kMetresPerPoint;
constexpr const char* kShapesFile = "physics/shapes.plist";

// The definition only points at shape, so the shape must live until CreateFixture has run; Box2D
// clones it there, which is why callers can pass locals.
b2FixtureDef fieldFixture(const b2Shape& shape, float restitution) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0;
    fixture.restitution = restitution;
    fixture.density = 0;
    fixture.filter.categoryBits = FieldBodies::kFieldCategory;
    fixture.filter.maskBits = FieldBodies::kBallCategory;
    return fixture;
}

} // namespace

b2Body* FieldBodies::addStaticBodyAt(KVPhysicsSprite& sprite, const engine::Vec2& position,
                                     float angle) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x * kMetres, position.y * kMetres);
    def.angle = angle;
    b2Body* body = world_.CreateBody(&def);
    setPhysicsSprite(body, &sprite);
    sprite.setBody(body);
    return body;
}

b2Body* FieldBodies::addStaticBody(KVPhysicsSprite& sprite, const b2Shape& shape,
                                   float restitution) {
    b2Body* body = addStaticBodyAt(sprite, sprite.getPosition(), 0.0f);
    b2FixtureDef fixture = fieldFixture(shape, restitution);
    body->CreateFixture(&fixture);
    return body;
}

b2Body* FieldBodies::addBallBody(KVPhysicsSprite& ball, const engine::Vec2& position,
                                 float diameter) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x * kMetres, position.y * kMetres);
    b2Body* body = world_.CreateBody(&def);
    setPhysicsSprite(body, &ball);
    b2CircleShape circle;
    circle.m_radius = diameter * 0.5f * kMetres;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0;
    fixture.restitution = 1;
    fixture.density = 0;
    fixture.filter.categoryBits = kBallCategory;
    fixture.filter.maskBits = kFieldCategory;
    body->CreateFixture(&fixture);
    // With density 0 the circle adds no mass of its own, so the ball's mass is left to this call.
    giveUnitMassIfMassless(body);
    ball.setBody(body);
    return body;
}

b2Body* FieldBodies::addPickupBody(BlockObject& pickup, float diameter) {
    // Sprite rotation is in degrees and turns the opposite way from a Box2D angle, hence the minus
    // sign and the factor pi/180: a rotation of 90 becomes about -1.571 radians.
    b2Body* body =
        addStaticBodyAt(pickup, pickup.getPosition(), -pickup.getRotation() * 0.017453292f);
    pickup.setBodyFollowsSprite(true);
    b2CircleShape circle;
    circle.m_radius = diameter * 0.5f * kMetres;
    b2FixtureDef fixture = fieldFixture(circle, 1);
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    return body;
}

b2Body* FieldBodies::addTileBody(BlockObject& tile, const char* shapeName) {
    b2Body* body = addStaticBodyAt(tile, tile.getPosition(), -tile.getRotation() * 0.017453292f);
    tile.setBodyFollowsSprite(true);
    // The cache is given the tile, not the body, so the tile must already hold its body here; the
    // loop below then finds the new fixtures on that body.
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(kShapesFile, shapeName, &tile);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(0);
        f->SetFriction(0);
        f->SetRestitution(0);
        // Working on a copy keeps the outline's group index; only category and mask are replaced.
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = kFieldCategory;
        filter.maskBits = kBallCategory;
        f->SetFilterData(filter);
    }
    return body;
}

// Pickups are skipped, so they stay sensors when the tiles are made solid again.
void FieldBodies::setTileSensors(const std::vector<BlockObject*>& objects, bool sensor) {
    for (BlockObject* object : objects) {
        if (!object->is_a_tile_block() || object->getIs_removed() || !object->getBody()) {
            continue;
        }
        for (b2Fixture* f = object->getBody()->GetFixtureList(); f; f = f->GetNext()) {
            f->SetSensor(sensor);
        }
    }
}

} // namespace plinkzar
