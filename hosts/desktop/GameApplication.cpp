#include "GameApplication.h"

#include "DemoScene.h"

namespace desktop {

std::unique_ptr<engine::ApplicationDelegate> makeGameApplication(const HostOptions&, DesktopHost&) {
    // Until the game has a scene of its own, the engine demo stands in.
    return std::make_unique<DemoApp>();
}

} // namespace desktop
