/*
 * Builds a ball's visible child, hangs trails and flames on it and steps the gun along its arc. A
 * trail goes through startTail, which puts it in the ball's parent and schedules update_tail under
 * one key; removeTail and removeFireballTail undo that, one at once and one with a delay. Flames
 * come from makeSkeleton, which asks a factory shared by the whole process. The gun needs
 * setArcPath and setAreaSize first, since update_move_in_arc does nothing without points and takes
 * its speed from the area's width.
 */
#include "gameplay/Ball.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace plinkzar {

namespace {

constexpr const char* kTailUpdateKey = "update_tail";
// The gun is "at" its target when closer than this (points).
constexpr float kArcArrivalDistance = 3.0f;
// Share of the way to the next arc point that the gun aims for each frame.
constexpr float kArcTargetShare = 0.35f;
constexpr float kGunSpeedPerAreaWidth = 0.475f;
// The fireball's trail: the fire's orange, warm over the dark field at the
// trail picture's half opacity (a pure yellow there reads as olive).
constexpr engine::Color3B kFireTrailColor{255, 154, 0};

engine::SkeletonAnimation* skeletonFromFiles(const std::string& name) {
    auto& files = engine::FileUtils::getInstance();
    std::string base = "spine/" + name + "/" + name;
    std::string atlas = base + ".atlas";
    if (!files.isFileExist(atlas)) {
        // The atlas pages sit in a scale folder per size class.
        const auto& paths = files.getSearchPaths();
        // The front search path picks the scale folder: with "HD" in front, "fireball" uses
        // spine/fireball/0.5/fireball.atlas. An empty list or another name falls back to folder 1.
        const std::string sizeClass = paths.empty() ? "" : paths.front();
        const char* scale = sizeClass == "SD" ? "0.25" : sizeClass == "HD" ? "0.5" : "1";
        atlas = "spine/" + name + "/" + scale + "/" + name + ".atlas";
    }
    // The binary skeleton wins over the JSON one when both exist; either needs the atlas too,
    // otherwise the result is null.
    for (const char* ext : {".skel", ".json"}) {
        std::string skeleton = base + ext;
        if (files.isFileExist(skeleton) && files.isFileExist(atlas)) {
            return engine::SkeletonAnimation::createWithFile(skeleton, atlas, 1.0f);
        }
    }
    return nullptr;
}

Ball::SkeletonFactory& skeletonFactory() {
    static Ball::SkeletonFactory factory = skeletonFromFiles;
    return factory;
}

} // namespace

void Ball::setSkeletonFactory(SkeletonFactory factory) {
    // An empty function restores the file loader, so makeSkeleton never calls an empty
    // std::function, which would throw.
    skeletonFactory() = factory ? std::move(factory) : SkeletonFactory(skeletonFromFiles);
}

engine::SkeletonAnimation* Ball::makeSkeleton(const std::string& name) {
    engine::SkeletonAnimation* animation = skeletonFactory()(name);
    // An animation without content counts as missing, so callers have just null to test for.
    return animation && !animation->isEmpty() ? animation : nullptr;
}

Ball* Ball::createWithSize(const engine::Size& size) {
    auto* ball = new Ball();
    if (!ball->initWithSize(size)) {
        delete ball;
        return nullptr;
    }
    ball->autorelease();
    return ball;
}

bool Ball::initWithSize(const engine::Size& size) {
    if (!engine::Sprite::init()) {
        return false;
    }
    // The size has to be set before prepare(), which scales and centres the child from
    // getContentSize().
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    setOpacity(0);
    prepare();
    return true;
}

void Ball::prepare() {
    ballSprite = engine::Sprite::create("circle_0.png");
    float w = ballSprite->getContentSize().width;
    // A picture without width would divide by zero. A ball 30 wide with a picture 120 wide gets
    // scale 0.25.
    if (w > 0) {
        ballSprite->setScale(getContentSize().width / w);
    }
    ballSprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    ballSprite->setColor(engine::Color3B::white());
    ballSprite->setOpacity(0);
    addChild(ballSprite);
}

void Ball::startTail(engine::MotionStreak* streak, int zOffset) {
    // The ball must already be in its parent when a trail is added, because the trail becomes its
    // sibling; without a parent no trail starts.
    if (!streak || !getParent()) {
        return;
    }
    streak->setPosition(getPosition());
    getParent()->addChild(streak, getLocalZOrder() + zOffset);
    tail = streak;
    schedule([this](float dt) { update_tail(dt); }, 0.0f, kTailUpdateKey);
}

void Ball::add_tail() {
    startTail(engine::MotionStreak::create(0.1f, 0.0f, getContentSize().width,
                                           engine::Color3B::white(), "tail_25opacity.png"),
              0);
}

void Ball::add_fireball_tail(bool withTrail) {
    if (withTrail) {
        startTail(engine::MotionStreak::create(0.5f, 0.0f, getContentSize().width, kFireTrailColor,
                                               "tail_50opacity.png"),
                  -2);
    }
    engine::SkeletonAnimation* flame = makeSkeleton("fireball");
    if (!flame) {
        return;
    }
    flame->clearTracks();
    flame->advance(0);
    float own = flame->getContentSize().width;
    if (own <= 0) {
        own = flame->getBoundingBox().size.width;
    }
    // The flame ends up one and a half times as wide as the ball: for a ball of 20 and a flame of
    // 60 the scale is 0.5, which shows 30. If neither measure gives a width, the scale stays as it
    // was.
    if (own > 0) {
        flame->setScale(1.5f * getContentSize().width / own);
    }
    flame->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(flame, -1);
    flame->setTimeScale(1);
    flame->setAnimation(0, "idle", true);
    fireballAnimation = flame;
}

void Ball::update_tail(float) {
    if (tail) {
        tail->setPosition(getPosition());
    }
}

void Ball::removeTail() {
    unschedule(kTailUpdateKey);
    if (tail) {
        tail->removeFromParent();
        tail = nullptr;
    }
}

void Ball::removeFireballTail() {
    if (fireballAnimation) {
        fireballAnimation->removeFromParent();
        fireballAnimation = nullptr;
    }
    engine::MotionStreak* trail = tail;
    if (!trail) {
        return;
    }
    // Clearing the pointer makes update_tail pass over this trail from now on and leaves room for
    // a new one, while the local copy still reaches the old trail.
    tail = nullptr;
    scheduleOnce(
        [this](float) {
            // A trail added since keeps its update.
            if (!tail) {
                unschedule(kTailUpdateKey);
            }
        },
        0.01f, "fireball_tail_stop");
    // The wait runs on the trail itself, so the ball keeps no pointer to it and has nothing more
    // to do for its removal.
    trail->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::RemoveSelf::create()));
}

void Ball::update_move_in_arc(float dt) {
    if (arcPath.empty()) {
        return;
    }
    if (!pathStepUp && !pathStepDown) {
        pathStepUp = true;
    }
    const int count = static_cast<int>(arcPath.size());
    // The index can be set from outside and the path can be replaced by a shorter one, so it is
    // brought into range before it is used.
    if (pathStepIndex < 0) {
        pathStepIndex = 0;
    } else if (pathStepIndex >= count) {
        pathStepIndex = count - 1;
    }
    // The target is recomputed from the current position, 35% of the way to the arc point. From 20
    // points away it lies 7 points ahead, and the index moves on once the step ends less than 3
    // points from it.
    engine::Vec2 target =
        arcPath[pathStepIndex] * kArcTargetShare + getPosition() * (1.0f - kArcTargetShare);
    updateMove(dt, target, areaSize.width * kGunSpeedPerAreaWidth);
    if (getPosition().distance(target) >= kArcArrivalDistance) {
        return;
    }
    // The direction flips at the ends without repeating the end point. With 5 points, going up
    // from index 4 continues at 3, and going down from 0 continues at 1; a single point stays at
    // 0.
    if (pathStepUp) {
        int old = pathStepIndex;
        pathStepIndex = old + 1;
        if (pathStepIndex >= count) {
            pathStepUp = false;
            pathStepDown = true;
            pathStepIndex = count > 1 ? old - 1 : 0;
        }
    } else {
        pathStepIndex -= 1;
        if (pathStepIndex < 0) {
            pathStepDown = false;
            pathStepUp = true;
            pathStepIndex = count > 1 ? 1 : 0;
        }
    }
}

void Ball::update_move_gun(float, int angle) {
    if (gunHolder) {
        gunHolder->setRotation(static_cast<float>(angle));
    }
}

} // namespace plinkzar
