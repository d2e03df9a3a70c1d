/*
 * Plays a fade as a scene that holds both the outgoing and the incoming scene and draws them
 * itself. start must come before onEnter, which enters the incoming scene and schedules tick. tick
 * adds up the time, lets the outgoing scene go at the midpoint and ends in finish, which hands
 * over to the Director; visit picks the scene and the strength of the colour from the same state.
 */
#include "engine/director/TransitionFade.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times summed in float drift a little; a fade of 21 frames of 1/60 s
// must end on its 21st frame.
constexpr float kEpsilon = 1e-4f;
} // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        return nullptr;
    }
    auto* t = new TransitionFade();
    t->init();
    // A negative duration becomes zero, and such a fade ends on its first tick.
    t->duration_ = std::max(0.0f, duration);
    t->in_ = scene;
    t->fadeColor_ = color;
    scene->retain();
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (in_) {
        in_->release();
    }
    if (out_) {
        out_->release();
    }
}

void TransitionFade::start(Scene* outgoing) {
    out_ = outgoing;
    if (out_) {
        out_->retain();
    }
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    in_->onEnter();
    schedule([this](float dt) { tick(dt); }, 0.0f, "transition");
}

void TransitionFade::tick(float dt) {
    elapsed_ += dt;
    // With 0.35 s and frames of 1/60 s the midpoint, 0.175, lies between frames 10 and 11, so the
    // old scene leaves on the 11th. One long frame can pass both this test and the next.
    if (!outExited_ && elapsed_ >= duration_ * 0.5f - kEpsilon) {
        outExited_ = true;
        if (out_) {
            if (out_->isRunning()) {
                out_->onExit();
            }
            out_->cleanup();
            out_->release();
            out_ = nullptr;
        }
    }
    if (elapsed_ >= duration_ - kEpsilon) {
        finish();
    }
}

void TransitionFade::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    unschedule("transition");
    Director::getInstance().getEventDispatcher().setEnabled(true);
    Director::getInstance().finishTransition(this, in_);
}

void TransitionFade::onExit() {
    Scene::onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    float half = duration_ * 0.5f;
    float alpha;
    Scene* shown;
    if (!outExited_) {
        shown = out_;
        // In a fade of 1 s, half is 0.5: at 0.25 s alpha is 0.5, and at 0.75 s the other branch
        // gives 0.5 again on the way down. Testing half avoids dividing by zero.
        alpha = half > 0 ? std::min(1.0f, elapsed_ / half) : 1.0f;
    } else {
        shown = in_;
        alpha = half > 0 ? std::max(0.0f, 1.0f - (elapsed_ - half) / half) : 0.0f;
    }
    if (shown) {
        shown->visit(renderer, parentTransform);
    }
    // The quad is laid out from the window size and ignores parentTransform.
    Size s = Director::getInstance().getWinSize();
    Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Vec2 uvs[4];
    renderer.drawQuad(nullptr, corners, uvs,
                      {fadeColor_.r, fadeColor_.g, fadeColor_.b,
                       static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)});
}

} // namespace engine
