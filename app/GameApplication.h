// The application the executable runs: the game's own launch, wired to the
// desktop host (autoplay, host reports).
#pragma once

#include "CommandLine.h"

#include "engine/director/Application.h"

#include <memory>

namespace desktop {

class DesktopHost;

std::unique_ptr<engine::ApplicationDelegate> makeGameApplication(const HostOptions& options,
                                                                 DesktopHost& host);

} // namespace desktop
