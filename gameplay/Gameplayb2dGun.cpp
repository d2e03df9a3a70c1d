// The field's balls, the gun that fires them and the bottom of the field
// they fall back to: the arc circle with its ring, the floor, and the arc
// path the gun travels on.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/Math.h"

#include "engine/scene/Sprite.h"
#include "progress/Shop.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

#include <algorithm>
#include <cmath>

using namespace plinkzar;

namespace {

// Builds what stands at the bottom of the field and keeps the gun moving above it. Sprites are
// placed in points while Box2D works in metres, so a position is settled first and the body is
// made from it through kMetres. The lead ball and the gun have to exist before add_bottom_arc
// runs, because it copies the arc path into both; update_ball_in_arc then moves the gun along its
// own copy.
constexpr float kMetres = KVPhysicsSprite::kMetresPerPoint;

// Balls are category 2 and meet only category 4 (tiles, pickups, walls,
// floor, arc), so the balls of a volley never meet one another.
constexpr uint16_t kBallCategory = 2;
constexpr uint16_t kFieldCategory = 4;

// Replaces the node's own scale and ignores that of its parents: a picture 100 wide asked for 25
// gets 0.25. A node without a width is left alone, which avoids a division by zero.
void scaleToWidth(engine::Node* node, float width) {
    float own = node->getContentSize().width;
    if (own > 0) {
        node->setScale(width / own);
    }
}

} // namespace

engine::Vec2 Gameplayb2d::getArcCenter() const {
    return arcCircle ? arcCircle->getPosition() : engine::Vec2(getContentSize().width * 0.5f, 0);
}

Ball* Gameplayb2d::add_ball(engine::Vec2 position, bool withBody) {
    float bw = getBallWidth();
    Ball* ball = Ball::createWithSize(engine::Size(bw, bw));
    if (!ball) {
        return nullptr;
    }
    addChild(ball, 4);
    ball->setTag(FIELD_TAG_BALL);
    ball->setPosition(position);
    apply_ball_skin(ball->ballSprite);
    if (withBody) {
        add_ball_body(ball, position, bw);
    }
    balls.push_back(ball);
    return ball;
}

// The sprite must already be at its final place, since the body copies it. CreateFixture clones
// the shape, so a caller may pass a local one.
b2Body* Gameplayb2d::add_static_body(KVPhysicsSprite* sprite, const b2Shape& shape,
                                     float restitution) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(sprite->getPositionX() * kMetres, sprite->getPositionY() * kMetres);
    b2Body* body = world->CreateBody(&def);
    setPhysicsSprite(body, sprite);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0;
    fixture.restitution = restitution;
    fixture.density = 0;
    fixture.filter.categoryBits = kFieldCategory;
    fixture.filter.maskBits = kBallCategory;
    body->CreateFixture(&fixture);
    sprite->body = body;
    return body;
}

b2Body* Gameplayb2d::add_ball_body(KVPhysicsSprite* ball, const engine::Vec2& position,
                                   float diameter) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x * kMetres, position.y * kMetres);
    b2Body* body = world->CreateBody(&def);
    setPhysicsSprite(body, ball);
    b2CircleShape circle;
    circle.m_radius = diameter * 0.5f * kMetres;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0;
    // By default Box2D uses the larger restitution of two touching fixtures, so this 1 wins over
    // the 0 of the arc and the floor.
    fixture.restitution = 1;
    fixture.density = 0;
    fixture.filter.categoryBits = kBallCategory;
    fixture.filter.maskBits = kFieldCategory;
    body->CreateFixture(&fixture);
    // Density 0 brings no mass with the fixture, so the mass is settled here, after the fixture is
    // attached.
    giveUnitMassIfMassless(body);
    ball->body = body;
    return body;
}

// Null when the ball cannot be made. The gun gets no body, so it takes no part in collisions, and
// it starts fully transparent.
Ball* Gameplayb2d::add_gun_ball(engine::Vec2 position) {
    float bw = getBallWidth();
    Ball* gun = Ball::createWithSize(engine::Size(bw * 1.35f, bw * 0.5f));
    if (!gun) {
        return nullptr;
    }
    addChild(gun, 2);
    gun->setTag(FIELD_TAG_FINISHED);
    gun->setPosition(position);
    gun->setOpacity(0);

    engine::Size gunSize = gun->getContentSize();
    if (!gunHolder) {
        gunHolder = engine::Sprite::create();
        // For a gun of 54 by 20 points the holder is 81 by 40, and the inner ball below is centred
        // on its top edge.
        gunHolder->setTextureRect(engine::Rect(0, 0, gunSize.width * 1.5f, gunSize.height * 2.0f));
        gunHolder->setColor(engine::Color3B{100, 100, 100});
        gunHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        gunHolder->setPosition(gunSize.width / 2, gunSize.height / 2);
        gun->addChild(gunHolder);
    }
    gun->gunHolder = gunHolder;

    engine::Sprite* inner = engine::Sprite::create("circle_0.png");
    // Scaled before the skin goes on, because apply_ball_skin keeps whatever width it finds.
    scaleToWidth(inner, bw);
    engine::Size holderSize = gunHolder->getContentSize();
    inner->setPosition(holderSize.width / 2, holderSize.height);
    inner->setOpacity(255);
    apply_ball_skin(inner);
    gunHolder->addChild(inner, -1);
    gun->innerBall = inner;
    return gun;
}

void Gameplayb2d::add_bottom_arc() {
    const float W = getContentSize().width;
    const engine::Size c = getContainer()->getContentSize();
    // Used as the circle's full width: the sprite is scaled to d and the body's radius is d / 2.
    const float d = getArcRadius();
    const float bw = getBallWidth();
    const engine::Vec2 centre(W * 0.5f, c.height * 0.1f);

    arcCircle = KVPhysicsSprite::create("circle_big.png");
    scaleToWidth(arcCircle, d);
    arcCircle->setColor(engine::Color3B{70, 71, 72});
    arcCircle->setOpacity(255);
    arcCircle->setTag(FIELD_TAG_ARC);
    arcCircle->setPosition(centre);
    addChild(arcCircle, 5);
    b2CircleShape circle;
    circle.m_radius = d / 2 * kMetres;
    add_static_body(arcCircle, circle, 0);
    arcCircle->bodyFollowsSprite = true;

    engine::Sprite* ring = engine::Sprite::create("circle_big.png");
    scaleToWidth(ring, d * 0.925f);
    ring->setColor(engine::Color3B{49, 50, 51});
    ring->setOpacity(255);
    ring->setTag(FIELD_TAG_ARC);
    ring->setPosition(centre);
    addChild(ring, 5);

    // The path: points spaced about Wc x 0.015 apart along the circle,
    // from 78 degrees left of straight up to 78 degrees right of it.
    int spacing = std::max(1, static_cast<int>(c.width * 0.015f));
    int n = std::max(1, static_cast<int>(M_PI * d / spacing));
    // With a container 640 wide and d = 300, the spacing is 9, n is 104 and the step is 4 degrees
    // (3.46 rounded up), which gives 40 points from -78 to 78. A step that does not divide 156
    // stops a little short of the right end.
    int step = std::max(1, static_cast<int>(std::ceil(360.0 / n)));
    float radius = d / 2 + 0.65f * bw;
    std::vector<engine::Vec2> path;
    for (int a = -78; a <= 78 && static_cast<int>(path.size()) < n; a += step) {
        // Angles are measured from straight up, hence sine for x and cosine for y; negative ones
        // lie left of the centre.
        double rad = a * M_PI / 180.0;
        path.emplace_back(centre.x + static_cast<float>(std::sin(rad)) * radius,
                          centre.y + static_cast<float>(std::cos(rad)) * radius);
    }
    // Appended, not assigned: points already in arcPath stay in front.
    if (leadBall) {
        leadBall->arcPath.insert(leadBall->arcPath.end(), path.begin(), path.end());
    }
    if (gunBall) {
        gunBall->arcPath.insert(gunBall->arcPath.end(), path.begin(), path.end());
    }

    floorRect = KVPhysicsSprite::create();
    floorRect->setTextureRect(engine::Rect(0, 0, c.width, centre.y));
    floorRect->setColor(engine::Color3B{49, 50, 51});
    floorRect->setOpacity(255);
    floorRect->setTag(FIELD_TAG_FLOOR);
    floorRect->setPosition(W * 0.5f, centre.y / 2);
    addChild(floorRect, 6);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so the floor body reaches from 0 up to the arc's centre and the
    // upper half of the circle stands out above it.
    box.SetAsBox(c.width / 2 * kMetres, centre.y / 2 * kMetres);
    add_static_body(floorRect, box, 0);
    floorRect->bodyFollowsSprite = true;
}

void Gameplayb2d::update_ball_in_arc(float dt) {
    if (!gunBall || !gunBall->ready) {
        return;
    }
    gunBall->update_move_in_arc(dt);
    // Worked out after the move, so the gun turns to suit its new place. A bearing of 90 gives 0,
    // and the cast drops the fraction.
    double angle = 90.0 - Math::pointPairToBearingDegrees(getArcCenter(), gunBall->getPosition());
    gunBall->update_move_gun(dt, static_cast<int>(angle));
}

void Gameplayb2d::apply_ball_skin(engine::Sprite* sprite) {
    if (!sprite) {
        return;
    }
    SHOP_ITEM item = ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    // Keep the on-screen width through the change of picture.
    float width = sprite->getContentSize().width * sprite->getScaleX();
    sprite->setTexture(Shop::getItemImgPath(item));
    if (width > 0) {
        scaleToWidth(sprite, width);
    }
    sprite->setColor(Shop::getItemColor(item));
}

void Gameplayb2d::refresh_ball_skin() {
    if (leadBall) {
        apply_ball_skin(leadBall->ballSprite);
    }
    if (gunBall) {
        apply_ball_skin(gunBall->ballSprite);
        apply_ball_skin(gunBall->innerBall);
    }
}

// Relies on the ball items from ghost to cat and their sounds being declared in the same order:
// the item two after SHOP_ITEM_BALL_GHOST gives SOUND_AMMO_GHOST + 2. An item outside that range
// gets the tile sound.
int Gameplayb2d::fire_sound(int selectedItem) {
    int s = selectedItem - SHOP_ITEM_BALL_GHOST;
    if (s >= 0 && s <= SHOP_ITEM_BALL_CAT - SHOP_ITEM_BALL_GHOST) {
        return SOUND_AMMO_GHOST + s;
    }
    return SOUND_COL_TILE;
}
