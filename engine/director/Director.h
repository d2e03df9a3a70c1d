// The Director runs the frame: it owns the scheduler, the action manager,
// the input dispatcher and the texture cache, holds the running scene, and
// replaces scenes (at once or through a colour fade).
//
// The host drives it: it sets the renderer and frame size, then calls
// mainLoop(dt) once per frame and drawScene() for the frames it shows.
// Scene changes asked for during a frame take effect at the end of that
// frame's update, so no node is torn down while its own code runs.
//
// The Director sits on top of the engine's folders and holds the one set
// of services; lower layers that need one of them at run time (a sprite
// its texture cache, a texture the renderer and content scale, a layer the
// visible size) reach it through this header alone.
#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawList.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdint>

namespace engine {

class Renderer;
class Scene;
class TransitionFade;

class Director {
public:
    static Director& getInstance();

    // --- set up by the host -------------------------------------------------
    /// Not owned; may be null (no drawing, e.g. some tests).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    /// The frame size in pixels, which is also the size in points.
    void setFrameSize(const Size& size) { frameSize_ = size; }
    Size getWinSize() const { return frameSize_; }
    Size getVisibleSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    /// Pixels of art per point; textures loaded from files show at their
    /// pixel size divided by it.
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1.0f; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    /// The installed view (retained until replaced or reset), or null
    /// before the launch installs one.
    void setView(View* view) { view_.reset(view); }
    View* getView() const { return view_.get(); }
    /// Seconds between two frames, which the host paces its frames by; 1/60
    /// unless the game sets another.
    void setFrameInterval(float seconds) {
        frameInterval_ = seconds > 0 ? seconds : kDefaultFrameInterval;
    }
    float getFrameInterval() const { return frameInterval_; }
    static constexpr float kDefaultFrameInterval = 1.0f / 60.0f;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    TextureCache& getTextureCache() { return textureCache_; }

    // --- scenes ---------------------------------------------------------------
    /// The first scene; same as replaceScene.
    void runWithScene(Scene* scene) { replaceScene(scene); }
    /// Takes effect at the end of the current frame's update (or at the next
    /// mainLoop when called outside one). A TransitionFade fades through its
    /// colour and then leaves its inner scene running.
    void replaceScene(Scene* scene);
    /// The running scene (a transition while one runs), or null.
    Scene* getRunningScene() const { return running_; }
    /// The scene whose listeners get input.
    Scene* getRunningSceneForInput() const { return running_; }

    // --- the frame loop ------------------------------------------------------
    /// Stops every update, action and scheduled callback (entering the
    /// background) until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// One frame: actions, scheduled updates and callbacks, then pending
    /// scene changes, then the frame's autoreleased objects are let go.
    /// Does nothing but scene changes while the loop is stopped.
    void mainLoop(float dt);
    /// Draws the running scene into the renderer's current target, through
    /// a DrawList kept from frame to frame (built anew when the tree changed).
    void drawScene(const Color4B& clearColor = {0, 0, 0, 255});
    uint64_t getTotalFrames() const { return frames_; }

    /// Asks the host to end the application.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    /// Drops the running scene, the view and every listener, action and
    /// schedule; for shutdown and between tests.
    void reset();

    /// Called by TransitionFade when it is done.
    void finishTransition(TransitionFade* transition, Scene* incoming);

private:
    Director() = default;
    void applyPendingScene();
    void setRunning(Scene* scene);

    Renderer* renderer_ = nullptr;
    Size frameSize_{540, 960};
    float contentScaleFactor_ = 1.0f;
    RefPtr<View> view_;
    float frameInterval_ = kDefaultFrameInterval;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    TextureCache textureCache_;
    DrawList drawList_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    TransitionFade* finishedTransition_ = nullptr;
    bool animating_ = true;
    bool ending_ = false;
    bool inFrame_ = false;
    uint64_t frames_ = 0;
};

} // namespace engine
