#include "gameplay/KVPhysicsLayer.h"

#include "gameplay/KVPhysicsSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace plinkzar {

namespace {

// One accumulator for the whole program, as the stepping rule has it.
double g_stepAccumulator = 0.0;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

// Equal to the bit, signed zeros apart: a value set again unchanged leaves
// everything as it was. (Compared by memcpy, not std::bit_cast: the browser
// build's C++ library has no bit_cast.)
bool same(float a, float b) {
    uint32_t x = 0;
    uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool same(b2Vec2 a, b2Vec2 b) {
    return same(a.x, b.x) && same(a.y, b.y);
}
bool same(engine::Vec2 a, engine::Vec2 b) {
    return same(a.x, b.x) && same(a.y, b.y);
}

// Whether a point taken through `first` and then `second` comes out as the
// point plus zero (a negative zero made positive, everything else kept):
// both unturned and unscaled (a and d one, b and c zeros of either sign, as
// an unrotated node's transform has them) and neither moved, the first's
// offsets positive zeros (its last addition makes every zero positive),
// the second's zeros of either sign (adding one to a positive zero keeps
// it). Good for finite points only.
bool isUnmoved(const engine::AffineTransform& t) {
    return same(t.a, 1.0f) && same(t.d, 1.0f) && t.b == 0.0f && t.c == 0.0f && t.tx == 0.0f &&
           t.ty == 0.0f;
}
bool passesPointsUnchanged(const engine::AffineTransform& first,
                           const engine::AffineTransform& second) {
    return isUnmoved(first) && isUnmoved(second) && same(first.tx, 0.0f) && same(first.ty, 0.0f);
}

KVPhysicsSprite* beginSide(b2Fixture* fixture) {
    if (!fixture) {
        return nullptr;
    }
    if (KVPhysicsSprite* own = physicsSpriteOf(fixture)) {
        return own;
    }
    return physicsSpriteOf(fixture->GetBody());
}

KVPhysicsSprite* endSide(b2Fixture* fixture) {
    return fixture ? physicsSpriteOf(fixture->GetBody()) : nullptr;
}

} // namespace

KVPhysicsLayer::~KVPhysicsLayer() {
    if (!world) {
        return;
    }
    // The sprites may outlive the layer a little (autorelease); leave none
    // of them pointing at a body of the dying world.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (KVPhysicsSprite* sprite = physicsSpriteOf(b)) {
            sprite->setBody(nullptr);
        }
    }
    world->SetContactListener(nullptr);
}

bool KVPhysicsLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    contactListener = std::make_unique<KvContactListener>();
    world->SetContactListener(contactListener.get());
    scheduleUpdate();
    return true;
}

void KVPhysicsLayer::resetStepAccumulator() {
    g_stepAccumulator = 0.0;
}

void KVPhysicsLayer::update(float dt) {
    engine::Layer::update(dt);
    if (!world) {
        return;
    }
    giveNewBodiesUnitMass();
    dt = std::min(dt, kMaxFrameTime);
    g_stepAccumulator += dt;
    while (g_stepAccumulator >= kStepInterval) {
        world->Step(dt, kVelocityIterations, kPositionIterations);
        g_stepAccumulator -= kStepInterval;
    }
    synchroniseBodies();
    deliverContacts();
    destroyRemovedBodies();
    // Box2D clears the forces after each Step by itself unless told not to.
    if (!world->GetAutoClearForces()) {
        world->ClearForces();
    }
    world->DebugDraw();
}

void KVPhysicsLayer::giveNewBodiesUnitMass() {
    // Box2D puts every new body at the head of its list, so the bodies made
    // since the last update are those before the head seen then.
    b2Body* head = world->GetBodyList();
    for (b2Body* b = head; b && b != checkedHead_; b = b->GetNext()) {
        giveUnitMassIfMassless(b);
    }
    checkedHead_ = head;
}

void KVPhysicsLayer::applyPendingBodyType(b2Body& body, KVPhysicsSprite& sprite) {
    switch (sprite.getPendingBodyType()) {
    case PendingBodyType::Static:
        body.SetType(b2_staticBody);
        break;
    case PendingBodyType::Dynamic:
        body.SetType(b2_dynamicBody);
        giveUnitMassIfMassless(&body); // a new type starts from the fixtures' mass
        break;
    case PendingBodyType::Kinematic:
        body.SetType(b2_kinematicBody);
        break;
    case PendingBodyType::None:
        break;
    }
    sprite.setPendingBodyType(PendingBodyType::None);
}

void KVPhysicsLayer::synchroniseBodies() {
    // The layer's and the parents' transforms are cached by the nodes, so a
    // conversion costs two products and no trigonometry; the result is the
    // same as converting through world coordinates point by point. Most
    // sprites are the layer's own children: their parent's transforms are
    // the layer's, taken once here rather than asked for per sprite. Where
    // the layer stands at the world's origin, unturned and unscaled (as the
    // field does), the two products change a point only by turning a
    // negative zero into a positive one, which adding zero does too: such
    // children take the short path below, with the products kept for
    // points that are not finite.
    const engine::AffineTransform& layerToWorld = getNodeToWorldTransform();
    const engine::AffineTransform& worldToLayer = getWorldToNodeTransform();
    const bool layerAtOrigin = passesPointsUnchanged(layerToWorld, worldToLayer);
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        KVPhysicsSprite* sprite = physicsSpriteOf(b);
        if (!sprite) {
            continue;
        }
        // Where the body of a sprite that has not moved since its last
        // synchronisation belongs was worked out then (the sprite forgets it
        // as soon as it moves or turns, or its body's direction or type is
        // to change); its previous position is already where it stands.
        const engine::Node* parent = sprite->getParent();
        const bool ownPlace = parent == this && layerAtOrigin;
        if (ownPlace && sprite->hasBodyPlace()) {
            const KVPhysicsSprite::BodyPlace& place = sprite->getBodyPlace();
            if (!same(place.position, b->GetPosition()) || !same(place.angle, b->GetAngle())) {
                b->SetTransform(place.position, place.angle);
            }
            continue;
        }
        if (sprite->getPendingBodyType() != PendingBodyType::None) {
            applyPendingBodyType(*b, *sprite);
        }
        const engine::Vec2 at = sprite->getPosition();
        if (sprite->getBodyFollowsSprite()) {
            engine::Vec2 p = at;
            const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
            if (ownPlace && finite) {
                p = engine::Vec2(p.x + 0.0f, p.y + 0.0f);
            } else if (parent) {
                const engine::AffineTransform& toWorld =
                    parent == this ? layerToWorld : parent->getNodeToWorldTransform();
                p = worldToLayer.apply(toWorld.apply(p));
            }
            const b2Vec2 position(p.x * KVPhysicsSprite::kMetresPerPoint,
                                  p.y * KVPhysicsSprite::kMetresPerPoint);
            const float angle = -sprite->getRotation() * kRadiansPerDegree;
            // Through the setter of KVPhysicsSprite itself (no sprite class
            // overrides it): a direct call rather than a virtual one.
            sprite->KVPhysicsSprite::setPreviousPosition(at);
            // A body already there is left alone: setting the same transform
            // again would only recompute its boxes. Its sprite is standing
            // still, it seems: the place is kept for the next frames (a
            // sprite that moves every frame is not worth the keeping).
            if (!same(position, b->GetPosition()) || !same(angle, b->GetAngle())) {
                b->SetTransform(position, angle);
            } else if (ownPlace && finite) {
                sprite->keepBodyPlace({position, angle});
            }
            continue;
        }
        const b2Vec2 bp = b->GetPosition();
        engine::Vec2 p(bp.x * KVPhysicsSprite::kPointsPerMetre,
                       bp.y * KVPhysicsSprite::kPointsPerMetre);
        if (parent == this && layerAtOrigin && std::isfinite(p.x) && std::isfinite(p.y)) {
            p = engine::Vec2(p.x + 0.0f, p.y + 0.0f);
        } else if (parent) {
            const engine::AffineTransform& fromWorld =
                parent == this ? worldToLayer : parent->getWorldToNodeTransform();
            p = fromWorld.apply(layerToWorld.apply(p));
        }
        if (!same(p, at)) {
            sprite->engine::Sprite::setPosition(p);
        }
        const float rotation = -b->GetAngle() * kDegreesPerRadian;
        if (!same(rotation, sprite->getRotation())) {
            sprite->setRotation(rotation);
        }
        sprite->KVPhysicsSprite::setPreviousPosition(sprite->getPosition());
    }
}

void KVPhysicsLayer::deliverContacts() {
    // Handlers cannot add events (those arise only inside Step), so the
    // arrays are read front to back and then cleared.
    const auto& begins = contactListener->getBeginContacts();
    for (size_t i = 0; i < begins.size(); ++i) {
        KVPhysicsContact record = begins[i];
        KVPhysicsSprite* a = beginSide(record.fixtureA);
        KVPhysicsSprite* b = beginSide(record.fixtureB);
        if (physicsSpriteOf(record.fixtureA->GetBody()) &&
            physicsSpriteOf(record.fixtureB->GetBody())) {
            collisionContactDidBegin(a, b, record.point, record);
        }
    }
    contactListener->clearBegins();
    const auto& ends = contactListener->getEndContacts();
    for (size_t i = 0; i < ends.size(); ++i) {
        KVPhysicsContact record = ends[i];
        KVPhysicsSprite* a = endSide(record.fixtureA);
        KVPhysicsSprite* b = endSide(record.fixtureB);
        if (a && b) {
            collisionContactDidEnd(a, b, record.point, record);
        }
    }
    contactListener->clearEnds();
}

void KVPhysicsLayer::destroyRemovedBodies() {
    // Collected after the delivery, so that a body marked by a handler goes
    // at the end of this same update (each body once: the list is walked
    // once and bodies are destroyed only after the walk).
    // Nothing to look for while no removal was asked for since the last
    // sweep (of any layer: the count is the process's).
    const uint64_t requests = KVPhysicsSprite::getRemovalRequests();
    if (requests == removalsSeen_) {
        return;
    }
    removalsSeen_ = requests;
    removals_.clear();
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        KVPhysicsSprite* sprite = physicsSpriteOf(b);
        if (sprite && sprite->isRemoveBodyPending()) {
            removals_.push_back(b);
        }
    }
    // Box2D reports the end of every contact of a body it destroys. Those
    // records name fixtures that are freed with the body, so they are
    // dropped here rather than read at the next delivery.
    const size_t endsBefore = contactListener->getEndContacts().size();
    for (b2Body* b : removals_) {
        KVPhysicsSprite* sprite = physicsSpriteOf(b);
        if (sprite) {
            setPhysicsSprite(b, nullptr);
            if (sprite->forgetBody()) {
                sprite->removeFromParentAndCleanup(true);
            }
        }
        world->DestroyBody(b);
    }
    contactListener->keepFirstEnds(endsBefore);
    // The newest body seen may be gone; the next update then checks the
    // whole list once.
    if (std::find(removals_.begin(), removals_.end(), checkedHead_) != removals_.end()) {
        checkedHead_ = nullptr;
    }
    removals_.clear();
}

void KVPhysicsLayer::collisionDidBegin(KVPhysicsSprite*, KVPhysicsSprite*, KVPhysicsContact) {}
void KVPhysicsLayer::collisionContactDidBegin(KVPhysicsSprite*, KVPhysicsSprite*, b2Vec2,
                                              KVPhysicsContact) {}
void KVPhysicsLayer::collisionContactDidEnd(KVPhysicsSprite*, KVPhysicsSprite*, b2Vec2,
                                            KVPhysicsContact) {}

engine::Sprite* KVPhysicsLayer::getContainer() {
    if (container) {
        return container;
    }
    engine::Size size = getContentSize();
    float w = size.width;
    float h = w * 1.77f;
    if (h > size.height) {
        w = size.height * 0.5625f;
        h = size.height;
    }
    container = engine::Sprite::create();
    container->setTextureRect(engine::Rect(0, 0, w, h));
    container->setColor(engine::Color3B::white());
    container->setOpacity(0);
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(container, 1);
    return container;
}

} // namespace plinkzar
