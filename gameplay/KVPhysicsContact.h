// One contact event as the physics layer hands it on: the two fixtures, the
// user data of both sides and the first point of the contact's world
// manifold (in metres). A plain value, copied freely.
//
// For a begin event the user data are the fixtures' own; for an end event
// they are the bodies'. A contact with a sensor has no manifold points, so
// `point` has no meaning there (it is left at the origin).
#pragma once

#include <box2d/box2d.h>

namespace plinkzar {

struct KVPhysicsContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    void* userDataA = nullptr;
    void* userDataB = nullptr;
    b2Vec2 point{0.0f, 0.0f};
};

} // namespace plinkzar
