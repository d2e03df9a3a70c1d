// Replaces one scene by another through a colour: the old scene fades out to
// the colour in the first half of the duration, the new one fades in from it
// in the second half. Input is switched off for the whole transition, so a
// tap cannot reach either scene half-way.
//
// The new scene enters (onEnter) when the transition starts and the old one
// exits at the midpoint; onEnterTransitionDidFinish of the new scene runs at
// the end, when it becomes the running scene.
//
// It sits with the Director rather than with the scene nodes: a transition
// is the Director's scene replacement, and it drives the input switch and
// the Director's hand-over, which the node layer below does not reach.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = {0, 0, 0});
    ~TransitionFade() override;

    Scene* getInScene() const { return in_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    /// Called by the Director when it starts: outgoing may be null.
    void start(Scene* outgoing);

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    TransitionFade() { setVisitsOwnSubtree(); } // draws the scenes it fades between

protected:
    void tick(float dt);
    void finish();

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    Color3B fadeColor_;
    bool outExited_ = false;
    bool finished_ = false;
};

} // namespace engine
