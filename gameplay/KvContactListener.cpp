/*
 * Turns Box2D's contact callbacks into plain records and queues them for the physics layer to read
 * after its Steps. The point is copied during the callback, because the contact may be gone by
 * then.
 */
#include "gameplay/KvContactListener.h"

namespace plinkzar {

namespace {

b2Vec2 firstPoint(b2Contact* contact) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Without manifold points Box2D leaves the world manifold unfilled, so reading points[0] would
    // give an indeterminate value.
    if (contact->GetManifold()->pointCount > 0) {
        return manifold.points[0];
    }
    return b2Vec2(0.0f, 0.0f);
}

} // namespace

void KvContactListener::BeginContact(b2Contact* contact) {
    KVPhysicsContact record;
    record.fixtureA = contact->GetFixtureA();
    record.fixtureB = contact->GetFixtureB();
    record.userDataA = reinterpret_cast<void*>(record.fixtureA->GetUserData().pointer);
    record.userDataB = reinterpret_cast<void*>(record.fixtureB->GetUserData().pointer);
    record.point = firstPoint(contact);
    queueBegin(record);
}

void KvContactListener::EndContact(b2Contact* contact) {
    KVPhysicsContact record;
    record.fixtureA = contact->GetFixtureA();
    record.fixtureB = contact->GetFixtureB();
    record.userDataA = reinterpret_cast<void*>(record.fixtureA->GetBody()->GetUserData().pointer);
    record.userDataB = reinterpret_cast<void*>(record.fixtureB->GetBody()->GetUserData().pointer);
    record.point = firstPoint(contact);
    queueEnd(record);
}

void KvContactListener::keepFirstEnds(size_t count) {
    // With 2 ends queued before a sweep and 5 after it, a count of 2 drops the last three. A
    // larger count must not let resize append empty records.
    if (count < endContacts.size()) {
        endContacts.resize(count);
    }
}

} // namespace plinkzar
