// The application the executable runs: the game's own launch (display
// profile, the fireball animation, the plug-ins, a first rewarded video,
// silent sign-in, the sounds, the freeze picture, the first scene) and the
// background and foreground callbacks, which only stop and restart the
// frame loop.
//
// With autoplay the host calls autoplayFrame() before every frame: it plays
// the running scene as a person would, by the same touch path, and a round
// that ends starts again at once, so soak runs go on.
#pragma once

#include "engine/director/Application.h"

namespace plinkzar {

class GameApplication : public engine::ApplicationDelegate {
public:
    explicit GameApplication(bool autoplay);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// One step of the autoplayer on the running scene; nothing without
    /// autoplay.
    void autoplayFrame();

private:
    bool autoplay_ = false;
};

} // namespace plinkzar
