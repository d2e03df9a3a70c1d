// A full-screen layer that owns one Box2D world and binds it to the scene
// graph: every update it steps the world, puts each body-carrying sprite in
// step with its body, hands the contacts that arose during the Steps to the
// subclass, and only then destroys the bodies (and sprites) marked for
// removal.
//
// Stepping: the frame time is clamped to 0.25 s and added to one
// process-wide accumulator; while it holds at least 1/120 s the world takes
// a Step of the (clamped) frame time and 1/120 is taken off. A subclass that
// passes a fixed 1/60 therefore gets two Steps of 1/60 s per frame: the
// world runs at twice the frame clock, and the speeds and gravities of the
// field are tuned to that.
//
// Dynamic bodies whose fixtures have no density (the field makes its balls
// so) are given unit mass, as older Box2D releases did on their own; without
// it such a body passes through everything. Each body is checked once, at
// the first update after it was made (and again when its type is changed
// to dynamic here): Box2D lists new bodies first, so the layer checks the
// bodies ahead of the newest one it saw last time.
//
// Where the body of a sprite that stands still belongs is kept by the
// sprite (KVPhysicsSprite::getBodyPlace) from the first frame its body is
// found there until it moves: a board standing still costs a comparison per
// body.
//
// Bodies marked for removal are looked for only when a removal was asked
// for since the last sweep (KVPhysicsSprite counts the requests), not in
// every frame.
//
// Delivery after Step is what lets the handlers change bodies freely
// (deactivate, move, set velocities, switch fixtures to sensors); a body
// marked for removal during delivery exists until the end of that update.
//
// Ownership: the world and the contact listener belong to the layer and die
// with it, with every body still in the world.
#pragma once

#include "gameplay/KVPhysicsContact.h"
#include "gameplay/KvContactListener.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace plinkzar {

class KVPhysicsSprite;

class KVPhysicsLayer : public engine::Layer {
public:
    static constexpr double kStepInterval = 1.0 / 120.0;
    static constexpr float kMaxFrameTime = 0.25f;
    static constexpr int kVelocityIterations = 12;
    static constexpr int kPositionIterations = 8;

    ~KVPhysicsLayer() override;
    bool init() override;

    /// The physics step, synchronisation, contact delivery and removal.
    void update(float dt) override;

    /// The transparent 9:16 layout area of the layer, made on first call:
    /// (W, 1.77 W), or (0.5625 H, H) when that is too tall; centred, z 1.
    engine::Sprite* getContainer();

    /// Declared for subclasses; the layer never calls it.
    virtual void collisionDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b,
                                   KVPhysicsContact contact);
    /// Two bodies began to touch; p is the contact point in metres.
    virtual void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 p,
                                          KVPhysicsContact contact);
    /// Two bodies stopped touching.
    virtual void collisionContactDidEnd(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 p,
                                        KVPhysicsContact contact);

    b2World* getWorld() const { return world.get(); }
    KvContactListener* getContactListener() const { return contactListener.get(); }

    /// Empties the process-wide step accumulator (tests start from zero).
    static void resetStepAccumulator();

    KVPhysicsLayer() = default;

private:
    void giveNewBodiesUnitMass();
    void synchroniseBodies();
    static void applyPendingBodyType(b2Body& body, KVPhysicsSprite& sprite);
    void deliverContacts();
    void destroyRemovedBodies();

    std::unique_ptr<b2World> world;
    std::unique_ptr<KvContactListener> contactListener;
    engine::Sprite* container = nullptr;
    // Bodies marked for removal in this update; kept to reuse its storage.
    std::vector<b2Body*> removals_;
    // The newest body at the last check of new bodies (only compared, never
    // followed: it may have been destroyed since).
    const b2Body* checkedHead_ = nullptr;
    // The process's removal requests at the last sweep.
    uint64_t removalsSeen_ = 0;
};

} // namespace plinkzar
