// The application a host runs, as its options ask: the engine's demo scene
// (--demo) or the game (GameApplication, with --dev and --autoplay), and
// what a host does for it: the autoplayer's step every frame, and the input
// script's `host` reports and `overlay` lines. The desktop's executable,
// the phone's library and the browser's page all run their game through
// it, so they answer the same options alike.
#pragma once

#include "CommandLine.h"

#include "engine/director/Application.h"

#include <cstdint>
#include <functional>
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
    /// What a host runs before every frame (the autoplayer's step), or an
    /// empty function; for hosts of their own (the browser's page). It must
    /// not be called past this object's life.
    std::function<void(int64_t frame)> frameHook() const;

private:
    bool autoplay_;
    std::unique_ptr<engine::ApplicationDelegate> app_;
    plinkzar::GameApplication* game_ = nullptr; // app_, when it is the game
};

} // namespace desktop
