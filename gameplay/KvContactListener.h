// Collects Box2D's contact events while the world steps, so that the physics
// layer can hand them to the game after Step has returned (Box2D forbids
// changing bodies from inside its callbacks). Events are kept in arrival
// order; pre-solve and post-solve do nothing. Vectors rather than queues:
// the layer reads them front to back and clears them, so their storage is
// reused from frame to frame and stepping allocates nothing once warm.
#pragma once

#include "gameplay/KVPhysicsContact.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace plinkzar {

class KvContactListener : public b2ContactListener {
public:
    /// Records both fixtures, the fixtures' user data and the first point.
    void BeginContact(b2Contact* contact) override;
    /// Records both fixtures, the bodies' user data and the first point.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    /// The begin and end events since the last clear, oldest first.
    const std::vector<KVPhysicsContact>& getBeginContacts() const { return beginContacts; }
    const std::vector<KVPhysicsContact>& getEndContacts() const { return endContacts; }
    /// Queues an event as the world would (the physics layer's tests feed
    /// records of their own through these).
    void queueBegin(const KVPhysicsContact& record) { beginContacts.push_back(record); }
    void queueEnd(const KVPhysicsContact& record) { endContacts.push_back(record); }
    void clearBegins() { beginContacts.clear(); }
    void clearEnds() { endContacts.clear(); }
    /// Drops the end events after the first count (those of bodies that
    /// were destroyed since).
    void keepFirstEnds(size_t count);

private:
    std::vector<KVPhysicsContact> beginContacts;
    std::vector<KVPhysicsContact> endContacts;
};

} // namespace plinkzar
