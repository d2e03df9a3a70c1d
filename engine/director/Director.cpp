/*
 * Runs the update of a frame, draws the running scene and swaps scenes once the update is over. A
 * requested scene waits in next_ and a finished fade in finishedTransition_; applyPendingScene
 * takes up the fade first, then the request. Both running_ and next_ hold a reference, which moves
 * along when next_ becomes running_.
 */
#include "engine/director/Director.h"

#include "engine/core/Ref.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::getInstance() {
    static Director director;
    return director;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // Retained before the old request is released, so asking twice for the same scene cannot
    // destroy it. The last request in a frame wins.
    scene->retain();
    if (next_) {
        next_->release();
    }
    next_ = scene;
    if (!inFrame_) {
        applyPendingScene();
    }
}

void Director::setRunning(Scene* scene) {
    Scene* old = running_;
    running_ = scene; // already retained by the caller
    if (old) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
}

void Director::applyPendingScene() {
    if (finishedTransition_) {
        TransitionFade* t = finishedTransition_;
        finishedTransition_ = nullptr;
        Scene* in = t->getInScene();
        // The transition's destructor releases its inner scene, so running_ needs a reference of
        // its own before t is released.
        in->retain();
        // The transition is the running scene; make its inner scene the
        // running one. The inner scene already entered at the start.
        if (running_ == t) {
            running_ = in;
            if (t->isRunning()) {
                t->onExit();
            }
            t->cleanup();
            t->release();
        } else {
            // The fade is no longer the running scene, so the extra reference goes back.
            in->release();
        }
        in->onEnterTransitionDidFinish();
    }
    if (!next_) {
        return;
    }
    Scene* scene = next_;
    next_ = nullptr;
    if (auto* t = dynamic_cast<TransitionFade*>(scene)) {
        // The outgoing scene stays alive inside the transition until its midpoint.
        Scene* old = running_;
        running_ = nullptr;
        // start takes its own reference to the old scene, and only then is the one running_ held
        // given up.
        t->start(old);
        if (old) {
            old->release();
        }
        running_ = t;
        t->onEnter();
        return;
    }
    setRunning(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Reached from the transition's own tick. During a frame the fade is only noted, so it is not
// released while its code still runs.
void Director::finishTransition(TransitionFade* transition, Scene*) {
    finishedTransition_ = transition;
    if (!inFrame_) {
        applyPendingScene();
    }
}

void Director::mainLoop(float dt) {
    inFrame_ = true;
    if (animating_) {
        ++frames_;
        // Actions get scaled time: at a time scale of 0.5, a dt of 0.02 moves them by 0.01.
        actionManager_.update(dt * scheduler_.getTimeScale());
        scheduler_.update(dt);
    }
    inFrame_ = false;
    applyPendingScene();
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene(const Color4B& clearColor) {
    if (!renderer_) {
        return;
    }
    renderer_->clear(clearColor);
    if (running_) {
        drawList_.draw(running_, *renderer_, AffineTransform::identity());
    }
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    finishedTransition_ = nullptr;
    drawList_.clear();
    if (running_) {
        Scene* old = running_;
        // Cleared first, so code run by onExit or cleanup finds no running scene.
        running_ = nullptr;
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
    AutoreleasePool::getInstance().drain();
    actionManager_.removeAllActions();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setEnabled(true);
    view_.reset();
    frameInterval_ = kDefaultFrameInterval;
    animating_ = true;
    ending_ = false;
}

} // namespace engine
