// Collects Box2D's contact events while the world steps, so that the physics
// layer can hand them to the game after Step has returned (Box2D forbids
// changing bodies from inside its callbacks). Events are kept in arrival
// order; pre-solve and post-solve do nothing. Vectors rather than queues:
// the layer reads them front to back and clears them, so their storage is
// reused from frame to frame and stepping allocates nothing once warm.
#pragma once

#include "gameplay/KVPhysicsContact.h"

#include <box2d/box2d.h>

#include <vector>

class KvContactListener : public b2ContactListener {
public:
    /// Records both fixtures, the fixtures' user data and the first point.
    void BeginContact(b2Contact* contact) override;
    /// Records both fixtures, the bodies' user data and the first point.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    std::vector<KVPhysicsContact> beginContacts;
    std::vector<KVPhysicsContact> endContacts;
};
