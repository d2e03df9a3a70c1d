/*
 * Removal is only requested here: the flags and a process-wide count are set, and the physics
 * layer's later sweep calls forgetBody just before it destroys the body. Moving the body converts
 * points to metres and drops the kept place, so the next synchronisation works it out afresh.
 */
#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Ref.h"

namespace plinkzar {

KVPhysicsSprite* KVPhysicsSprite::create() {
    return engine::createAndInit<KVPhysicsSprite>();
}

KVPhysicsSprite* KVPhysicsSprite::create(const std::string& filename) {
    auto* sprite = new KVPhysicsSprite();
    // initWithFile keeps a valid, empty sprite for a missing file.
    if (!sprite->initWithFile(filename)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

KVPhysicsSprite::~KVPhysicsSprite() {
    // The user data may by now be null or name another sprite, so it is cleared only while it
    // still points here.
    if (body && physicsSpriteOf(body) == this) {
        setPhysicsSprite(body, nullptr);
    }
}

void KVPhysicsSprite::removeBody() {
    removeBodyPending = true;
    // The layer skips its sweep while this count is unchanged; the flag alone would leave the body
    // waiting.
    ++removalRequests;
}

void KVPhysicsSprite::removeBodyAndSprite() {
    stopAllActions();
    unscheduleUpdate();
    removeBodyPending = true;
    removeSpritePending = true;
    ++removalRequests;
}

bool KVPhysicsSprite::forgetBody() {
    body = nullptr;
    bodyPlaced = false;
    removeBodyPending = false;
    const bool spriteGoes = removeSpritePending;
    removeSpritePending = false;
    return spriteGoes;
}

void KVPhysicsSprite::setBodyPosition(const engine::Vec2& p) {
    if (!body) {
        return;
    }
    bodyPlaced = false;
    body->SetTransform(b2Vec2(p.x * kMetresPerPoint, p.y * kMetresPerPoint), body->GetAngle());
}

void KVPhysicsSprite::updateMove(float dt, const engine::Vec2& target, float speed) {
    float step = dt * speed;
    // Negated so that a NaN step returns too.
    if (!(step > 0.0f)) {
        return;
    }
    engine::Vec2 delta = target - getPosition();
    // With a step of 50, a target 80 points away is approached by 50 and one 30 away is reached
    // exactly.
    if (step < delta.length()) {
        setPosition(getPosition() + delta.normalized() * step);
    } else {
        setPosition(target);
    }
}

void giveUnitMassIfMassless(b2Body* body) {
    if (!body || body->GetType() != b2_dynamicBody || body->GetMass() > 0.0f) {
        return;
    }
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center.SetZero();
    mass.I = 0.0f;
    body->SetMassData(&mass);
}

} // namespace plinkzar
