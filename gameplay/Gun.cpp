#include "gameplay/Gun.h"

#include "gameplay/Ball.h"
#include "gameplay/BallSkin.h"
#include "gameplay/FieldTag.h"
#include "gameplay/Math.h"
#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progress/SoundDirector.h"

#include <cmath>

namespace plinkzar {

namespace {

// The holder's own grey and the bands that make it read as a gun: a dark
// muzzle across its top with a darker bore as wide as a ball, where the
// inner ball sits half sunk, and a lighter breech at its foot. The bands are
// untextured children in front of the holder, so they turn, pulse and
// smooth their edges with it.
constexpr engine::Color3B kHolderColor{100, 100, 100};
constexpr engine::Color3B kMuzzleColor{70, 71, 72};
constexpr engine::Color3B kBoreColor{49, 50, 51};
constexpr engine::Color3B kBreechColor{120, 120, 120};
constexpr float kMuzzleShare = 0.25f; // of the holder's height
constexpr float kBreechShare = 0.2f;
constexpr int kBandZ = 0;
// The inner ball lies behind the holder; the fire box in front of it and
// its bands, so that the flames and their glow show whole around the
// muzzle rather than only above it.
constexpr int kInnerBallZ = -1;
constexpr int kFireBoxZ = 1;

/// A band across the holder, at its top or its foot, share of its height
/// high and width wide (the holder's width when 0).
void addBand(engine::Sprite& holder, const engine::Color3B& color, float share, bool top,
             float width = 0) {
    const engine::Size size = holder.getContentSize();
    engine::Sprite* band = engine::Sprite::create();
    band->setTextureRect(engine::Rect(0, 0, width > 0 ? width : size.width, size.height * share));
    band->setColor(color);
    band->setAnchorPoint(engine::Vec2(0.5f, top ? 1.0f : 0.0f));
    band->setPosition(size.width / 2, top ? size.height : 0.0f);
    holder.addChild(band, kBandZ);
}

} // namespace

Gun::Gun(engine::Node& field, const FieldGeometry& geometry) : field_(field), geometry_(geometry) {}

Gun::~Gun() = default;

Ball* Gun::add_gun_ball(const engine::Vec2& position) {
    const float bw = geometry_.getBallWidth();
    Ball* gun = Ball::createWithSize(engine::Size(bw * 1.35f, bw * 0.5f));
    if (!gun) {
        return nullptr;
    }
    field_.addChild(gun, 2);
    setFieldTag(*gun, FieldTag::Finished);
    gun->setPosition(position);
    gun->setOpacity(0);

    const engine::Size gunSize = gun->getContentSize();
    if (!holder_) {
        holder_ = engine::Sprite::create();
        holder_->setTextureRect(engine::Rect(0, 0, gunSize.width * 1.5f, gunSize.height * 2.0f));
        holder_->setColor(kHolderColor);
        holder_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        holder_->setPosition(gunSize.width / 2, gunSize.height / 2);
        addBand(*holder_, kMuzzleColor, kMuzzleShare, true);
        addBand(*holder_, kBoreColor, kMuzzleShare, true, bw);
        addBand(*holder_, kBreechColor, kBreechShare, false);
        gun->addChild(holder_);
    }
    gun->setGunHolder(holder_);

    engine::Sprite* inner = engine::Sprite::create("circle_0.png");
    scaleToWidth(*inner, bw);
    const engine::Size holderSize = holder_->getContentSize();
    inner->setPosition(holderSize.width / 2, holderSize.height);
    inner->setOpacity(255);
    BallSkin::applyTo(inner);
    holder_->addChild(inner, kInnerBallZ);
    gun->setInnerBall(inner);
    gun_ = gun;
    return gun;
}

void Gun::standReady() {
    if (!gun_) {
        return;
    }
    gun_->setLocalZOrder(5);
    gun_->setAreaSize(geometry_.getContainerSize());
    gun_->setReady(true);
    gun_->getBallSprite()->setVisible(false);
    gun_->getBallSprite()->setOpacity(0);
}

void Gun::setArcPath(const std::vector<engine::Vec2>& path) {
    if (!gun_) {
        return;
    }
    gun_->setArcPath(path);
    if (!path.empty()) {
        const int middle = static_cast<int>(path.size()) / 2;
        gun_->setPosition(path[static_cast<size_t>(middle)]);
        gun_->setPathStepIndex(middle);
    }
}

void Gun::update_ball_in_arc(float dt, const engine::Vec2& arcCentre) {
    if (!gun_ || !gun_->isReady()) {
        return;
    }
    gun_->update_move_in_arc(dt);
    double angle = 90.0 - Math::pointPairToBearingDegrees(arcCentre, gun_->getPosition());
    gun_->update_move_gun(dt, static_cast<int>(angle));
}

engine::Vec2 Gun::getMuzzle() const {
    engine::Sprite* inner = gun_->getInnerBall();
    if (!inner || !inner->getParent()) {
        return gun_->getPosition();
    }
    return field_.convertToNodeSpace(inner->getParent()->convertToWorldSpace(inner->getPosition()));
}

engine::Vec2 Gun::getAim(const engine::Vec2& arcCentre) const {
    const float Wc = geometry_.getContainerSize().width;
    double e = Math::pointPairToBearingDegrees(arcCentre, gun_->getPosition());
    double m = (90.0 - e) * M_PI / 180.0;
    return engine::Vec2(static_cast<float>(std::sin(m)) * Wc, static_cast<float>(std::cos(m)) * Wc)
        .normalized();
}

void Gun::showInnerBall(bool shown) {
    if (gun_->getInnerBall()) {
        gun_->getInnerBall()->setVisible(shown);
    }
}

void Gun::fire(int balls, int sound) {
    gun_->setReady(false);
    showInnerBall(false);
    engine::Sprite* holder = holder_;
    if (!holder) {
        return;
    }
    // The pulse of the last volley runs again when this one is the same
    // (it has ended by then: it is what made the gun ready).
    const bool same = fireSequence_ && fireBalls_ == balls && fireSound_ == sound &&
                      fireGun_ == gun_ && fireHolder_ == holder && !fireSequence_->getTarget();
    if (!same) {
        std::vector<engine::FiniteTimeAction*> steps;
        steps.reserve(static_cast<size_t>(balls) * 3 + 1);
        for (int i = 0; i < balls; ++i) {
            steps.push_back(engine::CallFunc::create([sound] { SoundDirector::playSound(sound); }));
            steps.push_back(engine::CallFunc::create([holder] { holder->setScale(1.0f, 1.75f); }));
            steps.push_back(engine::ScaleTo::create(0.075f, 1.0f, 1.0f));
        }
        Ball* gun = gun_;
        steps.push_back(engine::CallFunc::create([gun] { gun->setReady(true); }));
        fireSequence_.reset(engine::Sequence::create(steps));
        fireBalls_ = balls;
        fireSound_ = sound;
        fireGun_ = gun_;
        fireHolder_ = holder;
    }
    holder->runAction(fireSequence_.get());
}

void Gun::reload() {
    if (fireBox_) {
        fireBox_->setAnimation(0, "box_fire_bum", false);
        fireBox_->addAnimation(0, "box_fire", true);
        SoundDirector::playSound(SOUND_FIREBALL_GUN_LOADED);
    } else {
        SoundDirector::playSound(SOUND_RELOAD_GUN);
    }
    gun_->setReady(true);
    showInnerBall(true);
    gun_->setReloaded(true);
    engine::Trace::event("reloaded", {{"fireball", fireBox_ != nullptr}});
}

void Gun::resetAfterContinue() {
    if (gun_) {
        gun_->setReady(true);
        showInnerBall(true);
        // Left not reloaded: the next frame reloads again (a second sound).
        gun_->setReloaded(false);
    }
    SoundDirector::playSound(SOUND_RELOAD_GUN);
}

void Gun::stop() {
    if (holder_) {
        holder_->stopAllActions();
    }
}

void Gun::showFireBox(bool on) {
    if (!holder_) {
        return;
    }
    if (!on) {
        if (fireBox_) {
            fireBox_->removeFromParent();
            fireBox_ = nullptr;
        }
        return;
    }
    if (fireBox_) {
        return;
    }
    engine::SkeletonAnimation* box = Ball::makeSkeleton("fireball_box");
    if (!box) {
        return;
    }
    box->clearTracks();
    box->advance(0);
    const engine::Size holder = holder_->getContentSize();
    float own = box->getContentSize().width;
    if (own <= 0) {
        own = box->getBoundingBox().size.width;
    }
    if (own > 0) {
        box->setScale(holder.width / own);
    }
    box->setPosition(holder.width * 0.5f, holder.height * 1.2f);
    holder_->addChild(box, kFireBoxZ);
    box->setTimeScale(1);
    box->setAnimation(0, "box_fire_no_ball", true);
    fireBox_ = box;
}

void Gun::refresh_ball_skin() {
    if (gun_) {
        BallSkin::applyTo(gun_->getBallSprite());
        BallSkin::applyTo(gun_->getInnerBall());
    }
}

} // namespace plinkzar
