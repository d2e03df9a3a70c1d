// A sprite that may carry one Box2D body. The physics layer keeps the two in
// step every frame, in the direction `getBodyFollowsSprite` says, and
// destroys the body (and, if asked, the sprite) at the end of the physics
// update that follows removeBody / removeBodyAndSprite, never in the middle
// of contact delivery.
//
// Where the body of a sprite that carries it belongs (its place in metres
// and its angle) is kept by the sprite once the layer has found the body
// there, as long as the sprite is neither moved nor turned and its body's
// direction and type stay as they were (hasBodyPlace): the layer then only
// compares the body with it.
//
// Units: 32 points per metre (kPointsPerMetre); a sprite's clockwise
// rotation in degrees is minus the body angle in radians.
//
// Ownership: the sprite does not own its body; the world does. The owner
// that creates the body hands it over with setBody and sets the body's user
// data to the sprite (setPhysicsSprite). The body pointer is valid until the
// layer destroys it (then it is cleared here, see forgetBody). A sprite that
// dies before that (it left the field while the physics stood still, say a
// collected coin's exit during game over) takes itself out of its body's
// user data, so the layer never reaches a freed sprite; the body then
// carries nothing and goes with the world.
#pragma once

#include "engine/scene/Sprite.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace plinkzar {

/// A body-type change the physics layer applies at its next update.
enum class PendingBodyType : int {
    None = -1,
    Static = 1,
    Dynamic = 2,
    Kinematic = 3,
};

class KVPhysicsSprite : public engine::Sprite {
public:
    static constexpr float kPointsPerMetre = 32.0f;
    static constexpr float kMetresPerPoint = 0.03125f;

    /// A new, empty, untextured sprite without a body.
    static KVPhysicsSprite* create();
    /// A sprite of the picture in filename, without a body.
    static KVPhysicsSprite* create(const std::string& filename);
    ~KVPhysicsSprite() override;

    /// The body goes at the end of the next physics update; the sprite stays.
    void removeBody();
    /// Stops the sprite's actions and update; body and sprite go at the end
    /// of the next physics update.
    void removeBodyAndSprite();
    /// Moves the body (if any) to p points, keeping its angle.
    void setBodyPosition(const engine::Vec2& p);
    /// Also moves the body at once when bodyMoveBySprite is set.
    void setPosition(const engine::Vec2& position) override {
        bodyPlaced = false;
        engine::Sprite::setPosition(position);
        if (bodyMoveBySprite && body) {
            setBodyPosition(position);
        }
    }
    using engine::Node::setPosition;
    void setRotation(float degrees) override {
        bodyPlaced = false;
        engine::Sprite::setRotation(degrees);
    }
    /// Moves toward target by at most dt * speed points (through setPosition);
    /// lands exactly on it when closer than that. A step that is not
    /// positive does nothing.
    void updateMove(float dt, const engine::Vec2& target, float speed);

    /// The physics layer has destroyed the body: the pointer and the
    /// removal request are cleared. Returns whether the sprite was asked to
    /// go as well (that request is cleared too; the layer removes it).
    bool forgetBody();

    virtual bool getIs_removed() const { return is_removed; }
    virtual void setIs_removed(bool removed) { is_removed = removed; }
    virtual bool getBodyMoveBySprite() const { return bodyMoveBySprite; }
    virtual void setBodyMoveBySprite(bool on) { bodyMoveBySprite = on; }
    virtual engine::Vec2 getPreviousPosition() const { return previousPosition; }
    virtual void setPreviousPosition(const engine::Vec2& p) {
        previousPosition = p;
        bodyPlaced = false;
    }
    virtual int getUniqueId() const { return uniqueId; }
    virtual void setUniqueId(int id) { uniqueId = id; }

    /// The body that carries this sprite, or null. Owned by the world.
    b2Body* getBody() const { return body; }
    void setBody(b2Body* b) {
        body = b;
        bodyPlaced = false;
    }
    PendingBodyType getPendingBodyType() const { return pendingBodyType; }
    void setPendingBodyType(PendingBodyType type) {
        pendingBodyType = type;
        bodyPlaced = false;
    }
    /// Where the layer found the body belongs, the sprite standing as it
    /// does now (valid while hasBodyPlace; see the top).
    struct BodyPlace {
        b2Vec2 position;
        float angle = 0.0f;
    };
    bool hasBodyPlace() const { return bodyPlaced; }
    const BodyPlace& getBodyPlace() const { return bodyPlace; }
    void keepBodyPlace(const BodyPlace& place) {
        bodyPlace = place;
        bodyPlaced = true;
    }
    bool isRemoveBodyPending() const { return removeBodyPending; }
    /// How many removals (removeBody, removeBodyAndSprite) were asked for in
    /// the process so far: a layer that saw no new one since its last
    /// sweep has no body to look for.
    static uint64_t getRemovalRequests() { return removalRequests; }
    bool isRemoveSpritePending() const { return removeSpritePending; }
    /// true: the body is moved to the sprite each frame; false: the sprite
    /// follows the body.
    bool getBodyFollowsSprite() const { return bodyFollowsSprite; }
    void setBodyFollowsSprite(bool on) {
        bodyFollowsSprite = on;
        bodyPlaced = false;
    }

    KVPhysicsSprite() = default;

private:
    b2Body* body = nullptr;
    PendingBodyType pendingBodyType = PendingBodyType::None;
    bool removeBodyPending = false;
    bool removeSpritePending = false;
    bool bodyFollowsSprite = false;
    bool is_removed = false;
    bool bodyMoveBySprite = false;
    bool bodyPlaced = false;
    BodyPlace bodyPlace;
    engine::Vec2 previousPosition;
    int uniqueId = 0;
    static inline uint64_t removalRequests = 0;
};

/// The sprite a body carries (its user data), or null.
inline KVPhysicsSprite* physicsSpriteOf(b2Body* body) {
    return body ? reinterpret_cast<KVPhysicsSprite*>(body->GetUserData().pointer) : nullptr;
}
/// The sprite a fixture's own user data names, or null.
inline KVPhysicsSprite* physicsSpriteOf(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<KVPhysicsSprite*>(fixture->GetUserData().pointer) : nullptr;
}
/// Stores the sprite as the body's user data.
inline void setPhysicsSprite(b2Body* body, KVPhysicsSprite* sprite) {
    if (body) {
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
    }
}
/// A dynamic body whose fixtures have no density has no mass in this Box2D,
/// which makes it pass through static bodies untouched. The field's balls
/// are made with density 0 and are tuned for the unit mass such a body got
/// in earlier Box2D releases; this gives it that mass (no rotational
/// inertia). Bodies that have a mass are left alone.
void giveUnitMassIfMassless(b2Body* body);

} // namespace plinkzar
