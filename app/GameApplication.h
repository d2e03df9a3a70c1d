// The application a host runs: the game's launch and its background and
// foreground callbacks. It has no tie to any one host: the desktop host,
// the Android library and a web build call it alike.
//
// The launch, in order: a view named "vorlish" if the host installed none,
// a frame every 1/60 s, the display profile's search paths and content
// scale, the fireball animation preloaded, the games-service and analytics
// plug-ins started, a first rewarded video fetched, a silent sign-in when a
// connection is remembered, every sound preloaded, the freeze picture
// loading in the background, the first game scene (from the menu, play not
// started), and the launch counter "Ses" raised by one, once per process
// (traced as `launch {count}`). The launch stops only without the required
// assets (RequiredAssets, which names each missing file) or when not even
// the first scene could be made (no memory), so that the host ends rather
// than run a frame loop with nothing to show.
//
// Background only stops the engine's frame loop (nothing is drawn, updated
// or scheduled) and foreground restarts it: the scene stays as it was and
// the counter is not touched. Losing the window's focus (a desktop player
// who switches windows) pauses a round being played.
//
// With the development option the first scene is the development scene
// (the field alone). With autoplay the host calls autoplayFrame() before
// every frame: a GameAutoplayer plays the game scene by the touch path (the
// development scene fires whenever its gun is ready).
#pragma once

#include "app/GameAutoplayer.h"
#include "engine/director/Application.h"

#include <memory>

namespace plinkzar {

class GameApplication : public engine::ApplicationDelegate {
public:
    static constexpr const char* kViewName = "vorlish";
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    struct Options {
        bool autoplay = false;
        /// The development scene instead of the game.
        bool dev = false;
    };

    explicit GameApplication(Options options);
    ~GameApplication() override;

    /// 8 bits of red, green, blue and alpha, a 24-bit depth buffer, an
    /// 8-bit stencil buffer.
    engine::SurfaceAttributes getSurfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    /// A round being played pauses (the game scene's pause button).
    void applicationDidLoseFocus() override;

    /// One step of the autoplayer on the running scene; nothing without
    /// autoplay.
    void autoplayFrame();
    /// The autoplayer, or null without autoplay.
    const GameAutoplayer* getAutoplayer() const { return autoplayer_.get(); }

private:
    /// Makes and installs the view when the host installed none.
    static void installView();
    /// "Ses" = the stored count + 1, once per process.
    void countLaunch();

    Options options_;
    std::unique_ptr<GameAutoplayer> autoplayer_;
    bool counted_ = false;
};

} // namespace plinkzar
