// The application the executable runs: the game's own launch, wired to the
// desktop host (autoplay, host reports). Other hosts (the browser's) run the
// same application through the overload that takes the host's frame hook.
#pragma once

#include "CommandLine.h"

#include "engine/director/Application.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace desktop {

class DesktopHost;

std::unique_ptr<engine::ApplicationDelegate> makeGameApplication(const HostOptions& options,
                                                                 DesktopHost& host);

/// Installs a callback that the host calls once per frame before the
/// engine's update (the autoplayer drives the game through it).
using FrameHookSetter = std::function<void(std::function<void(int64_t frame)>)>;
std::unique_ptr<engine::ApplicationDelegate>
makeGameApplication(const HostOptions& options, const FrameHookSetter& setFrameHook);

} // namespace desktop
