// A small scene that exercises the engine, shown until the game's own scene
// takes over: tinted and faded sprites, labels, eased actions, a touch target
// that reacts, a motion streak behind a moving node, a running radial
// progress and a clipped area. A screenshot of it shows at a glance that the
// engine draws, animates and takes input.
#pragma once

#include "engine/director/Application.h"
#include "engine/scene/Scene.h"

namespace desktop {

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;
};

/// The application delegate that runs the demo scene.
class DemoApp : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
