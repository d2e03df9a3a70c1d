// A ball of the playing field. Four kinds share this class: the lead ball of
// a volley (with a Box2D body), the following balls (no body; the volley
// moves them along the lead ball's recorded path), the balls of the multiple
// powerup (with a body) and the gun itself, a body-less ball that travels to
// and fro along the bottom arc and points away from the arc's centre.
//
// The ball node is an invisible rectangle of the ball's size; what shows is
// the child `ballSprite`, which carries the skin. Trails (motion streaks)
// live in the ball's parent, not in the ball, so that they stay in place
// while the ball moves; the ball takes them away again (removeTail,
// removeFireballTail).
//
// All pointers here are non-owning references to children (or, for the
// trail, to a sibling in the parent); they are valid while those stay
// attached.
#pragma once

#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class MotionStreak;
class SkeletonAnimation;
class Sprite;
} // namespace engine

namespace plinkzar {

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
    /// The flame around a fireball and, with withTrail, an orange trail.
    void add_fireball_tail(bool withTrail);
    /// Keeps the trail at the ball's position; scheduled while a trail exists.
    void update_tail(float dt);
    /// Stops the trail's update and takes the trail away at once.
    void removeTail();
    /// Puts the fire out: the flame goes at once; the trail stops following
    /// 0.01 s later and goes after 1 s, so it fades behind the ball.
    void removeFireballTail();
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
    bool isReady() const { return ready; }
    void setReady(bool on) { ready = on; }
    /// Gun: reloaded since the lead ball last landed.
    bool isReloaded() const { return reloaded; }
    void setReloaded(bool on) { reloaded = on; }
    /// The points of the arc path (given by the field's add_bottom_arc).
    const std::vector<engine::Vec2>& getArcPath() const { return arcPath; }
    void setArcPath(std::vector<engine::Vec2> path) { arcPath = std::move(path); }
    /// The layout container's size; the gun's speed is 0.475 of its width
    /// per second.
    const engine::Size& getAreaSize() const { return areaSize; }
    void setAreaSize(const engine::Size& size) { areaSize = size; }
    /// Lead ball: index into the volley's path at which it landed; -1 while
    /// it flies.
    int getLandingIndex() const { return landingIndex; }
    void setLandingIndex(int index) { landingIndex = index; }

    /// The visible ball, a child that carries the skin.
    engine::Sprite* getBallSprite() const { return ballSprite; }
    /// Gun only: the rotating, pulsing part (a child of the gun).
    engine::Sprite* getGunHolder() const { return gunHolder; }
    void setGunHolder(engine::Sprite* holder) { gunHolder = holder; }
    /// Gun only: the ball shown in the gun while it is loaded (a child of
    /// the holder).
    engine::Sprite* getInnerBall() const { return innerBall; }
    void setInnerBall(engine::Sprite* inner) { innerBall = inner; }
    /// The trail behind the ball, or null.
    engine::MotionStreak* getTail() const { return tail; }
    /// The flame of a fireball, or null.
    engine::SkeletonAnimation* getFireballAnimation() const { return fireballAnimation; }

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
    void startTail(engine::MotionStreak* streak, int zOffset);

    bool ready = false;
    bool reloaded = false;
    std::vector<engine::Vec2> arcPath;
    engine::Size areaSize;
    int landingIndex = -1;
    engine::Sprite* ballSprite = nullptr;
    engine::Sprite* gunHolder = nullptr;
    engine::Sprite* innerBall = nullptr;
    engine::MotionStreak* tail = nullptr;
    engine::SkeletonAnimation* fireballAnimation = nullptr;
};

} // namespace plinkzar
