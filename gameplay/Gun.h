// The gun: a body-less Ball that swings to and fro along the arc path and
// always points away from the arc's centre. Its holder (a grey bar with a
// dark muzzle on top and a lighter breech below, the part that turns and
// pulses) carries the inner ball, shown half sunk in the muzzle while the
// gun is loaded, and, while a fireball is armed, the fire box animation in
// front of the muzzle.
//
// The gun is ready while it swings; firing stops it, pulses the holder once
// per ball of the volley and makes it ready again, but it can fire again
// only after it is reloaded at the end of the volley (the round decides
// when; reload does it). The pulse is one sequence of actions, kept and run
// again while the volleys stay the same size.
//
// Nodes are children of the field (the gun) or of the gun (the holder);
// the pointers kept here are non-owning and valid while the field lives.
#pragma once

#include "gameplay/Ball.h"
#include "gameplay/FieldGeometry.h"

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {
class Node;
class Sequence;
class SkeletonAnimation;
class Sprite;
} // namespace engine

namespace plinkzar {

class Gun {
public:
    Gun(engine::Node& field, const FieldGeometry& geometry);
    ~Gun();
    Gun(const Gun&) = delete;
    Gun& operator=(const Gun&) = delete;

    /// Creates the gun (1.35 x 0.5 ball widths, invisible, tag Finished), its
    /// holder (once per field) and its inner ball with the skin.
    Ball* add_gun_ball(const engine::Vec2& position);
    /// The gun of a new round: drawn above the balls, sized for its speed,
    /// ready, its own ball sprite hidden.
    void standReady();
    /// The path to swing on; the gun starts on its middle point, heading up.
    void setArcPath(const std::vector<engine::Vec2>& path);
    /// One frame of the swing while the gun is ready; the holder turns to
    /// face away from arcCentre.
    void update_ball_in_arc(float dt, const engine::Vec2& arcCentre);

    /// Where a volley starts: the inner ball's position in the field's
    /// coordinates (the gun's own without an inner ball).
    engine::Vec2 getMuzzle() const;
    /// The unit vector from arcCentre through the gun, scaled by Wc first so
    /// the rounding is the same as the aim always had.
    engine::Vec2 getAim(const engine::Vec2& arcCentre) const;
    /// Stops the gun, hides the inner ball and pulses the holder once per
    /// ball, each pulse with sound; the gun is ready again at the end.
    void fire(int balls, int sound);
    /// The reload at the end of a volley: the fire box bursts into flame
    /// (or the plain reload sound plays), the gun is ready and loaded.
    void reload();
    /// After a continue: ready and loaded, but left not reloaded so the
    /// next frame reloads once more.
    void resetAfterContinue();
    /// Game over: the holder's pulse stops where it is.
    void stop();
    /// Shows or removes the fire box on the holder.
    void showFireBox(bool on);
    /// The gun's ball and inner ball take the selected skin.
    void refresh_ball_skin();

    bool isReady() const { return gun_ && gun_->isReady(); }
    bool isReloaded() const { return gun_ && gun_->isReloaded(); }
    void setReloaded(bool on) {
        if (gun_) {
            gun_->setReloaded(on);
        }
    }
    engine::Vec2 getPosition() const { return gun_ ? gun_->getPosition() : engine::Vec2(); }

    Ball* getBall() const { return gun_; }
    engine::Sprite* getHolder() const { return holder_; }
    engine::SkeletonAnimation* getFireBox() const { return fireBox_; }

private:
    void showInnerBall(bool shown);

    engine::Node& field_;
    FieldGeometry geometry_;
    Ball* gun_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    engine::SkeletonAnimation* fireBox_ = nullptr;
    // The firing pulse of the last volley, for the balls, sound, gun and
    // holder it was made for.
    engine::RefPtr<engine::Sequence> fireSequence_;
    int fireBalls_ = 0;
    int fireSound_ = 0;
    const Ball* fireGun_ = nullptr;
    const engine::Sprite* fireHolder_ = nullptr;
};

} // namespace plinkzar
