// The application a host runs, as its options ask: the engine's demo scene
// (--demo) or the game (GameApplication, with --dev and --autoplay), and
// what a host does for it: the autoplayer's step every frame, and the input
// script's `host` reports and `overlay` lines. The desktop's executable and
// the phone's library both run their game through it, so the two answer
// the same options alike.
#pragma once

#include "CommandLine.h"

#include "engine/director/Application.h"

#include <memory>

namespace plinkzar {
class GameApplication;
} // namespace plinkzar

namespace desktop {

class DesktopHost;

class HostApplication {
public:
    explicit HostApplication(const HostOptions& options);
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    /// The application the host runs; lives as long as this object.
    engine::ApplicationDelegate& delegate() { return *app_; }
    /// Hooks the host's frame step, host reports and overlays up to the
    /// application. The host must not run past this object's life.
    void attachTo(DesktopHost& host);

private:
    bool autoplay_;
    std::unique_ptr<engine::ApplicationDelegate> app_;
    plinkzar::GameApplication* game_ = nullptr; // app_, when it is the game
};

} // namespace desktop
