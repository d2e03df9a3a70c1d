// A ball of the playing field. Four kinds share this class: the lead ball of
// a volley (with a Box2D body), the following balls (no body; the field
// moves them along the lead ball's recorded path), the balls of the multiple
// powerup (with a body) and the gun itself, a body-less ball that travels to
// and fro along the bottom arc and points away from the arc's centre.
//
// The ball node is an invisible rectangle of the ball's size; what shows is
// the child `ballSprite`, which carries the skin. Trails (motion streaks)
// live in the ball's parent, not in the ball, so that they stay in place
// while the ball moves; their owner removes them.
//
// All pointers here are non-owning references to children (or, for `tail`,
// to a sibling in the parent); they are valid while those stay attached.
#pragma once

#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class MotionStreak;
class SkeletonAnimation;
class Sprite;
} // namespace engine

class Ball : public KVPhysicsSprite {
public:
    /// Builds a skeletal animation by name ("fireball", "fireball_box"); may
    /// return null when the animation is not available. The application may
    /// replace it with one backed by its animation cache; the default reads
    /// "spine/<name>/<name>.skel" (or ".json") with the full-scale atlas
    /// "spine/<name>/1/<name>.atlas" (or "spine/<name>/<name>.atlas").
    using SkeletonFactory = std::function<engine::SkeletonAnimation*(const std::string& name)>;
    static void setSkeletonFactory(SkeletonFactory factory);
    static engine::SkeletonAnimation* makeSkeleton(const std::string& name);

    /// A ball of that content size: an untextured rectangle, opacity 0,
    /// prepared. Null on failure.
    static Ball* createWithSize(const engine::Size& size);
    bool initWithSize(const engine::Size& size);
    /// Adds `ballSprite`: "circle_0.png" as wide as the ball, centred,
    /// white, opacity 0.
    virtual void prepare();

    /// A white trail behind the ball (powerup balls).
    void add_tail();
    /// The flame around a fireball and, with withTrail, a yellow trail.
    void add_fireball_tail(bool withTrail);
    /// Keeps the trail at the ball's position; scheduled while a trail exists.
    void update_tail(float dt);
    /// One step of the gun's travel along arcPath.
    void update_move_in_arc(float dt);
    /// Turns the gun holder to angle degrees (clockwise).
    void update_move_gun(float dt, int angle);
    void gun_hide() {}
    void gun_show() {}

    virtual int getPathStepIndex() const { return pathStepIndex; }
    virtual void setPathStepIndex(int i) { pathStepIndex = i; }
    virtual int getPositionIndex() const { return positionIndex; }
    virtual void setPositionIndex(int i) { positionIndex = i; }
    virtual float getDropDustTime() const { return dropDustTime; }
    virtual void setDropDustTime(float t) { dropDustTime = t; }
    virtual bool getIsPowerupBall() const { return isPowerupBall; }
    virtual void setIsPowerupBall(bool on) { isPowerupBall = on; }
    virtual bool getIsPowerupFireball() const { return isPowerupFireball; }
    virtual void setIsPowerupFireball(bool on) { isPowerupFireball = on; }
    virtual bool getDidHitFloorOrArc() const { return didHitFloorOrArc; }
    virtual void setDidHitFloorOrArc(bool on) { didHitFloorOrArc = on; }
    virtual bool getPathStepDown() const { return pathStepDown; }
    virtual void setPathStepDown(bool on) { pathStepDown = on; }
    virtual bool getPathStepUp() const { return pathStepUp; }
    virtual void setPathStepUp(bool on) { pathStepUp = on; }

    /// Gun: ready to fire; it travels along the arc while ready.
    bool ready = false;
    /// The points of the arc path (filled by the field's add_bottom_arc).
    std::vector<engine::Vec2> arcPath;
    /// The layout container's size; the gun's speed is 0.475 of its width
    /// per second.
    engine::Size areaSize;
    engine::Sprite* ballSprite = nullptr;
    /// Gun only: the rotating, pulsing part.
    engine::Sprite* gunHolder = nullptr;
    /// Gun only: the ball shown in the gun while it is loaded.
    engine::Sprite* innerBall = nullptr;
    engine::MotionStreak* tail = nullptr;
    engine::SkeletonAnimation* fireballAnimation = nullptr;
    /// Lead ball: index into the field's path at which it landed in this
    /// volley; -1 while it flies.
    int landingIndex = -1;
    /// Gun only: reloaded since the lead ball last landed.
    bool reloaded = false;

    Ball() = default;

protected:
    int pathStepIndex = 0;
    int positionIndex = 0;
    float dropDustTime = 0;
    bool isPowerupBall = false;
    bool isPowerupFireball = false;
    bool didHitFloorOrArc = false;
    bool pathStepDown = false;
    bool pathStepUp = true;

private:
    void start_tail(engine::MotionStreak* streak, int zOffset);
};
