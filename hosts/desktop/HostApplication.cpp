/*
 * Chooses between DemoApp and the game, and hands a host the callbacks that go with the choice.
 * app_ owns the application, while game_ stays null for the demo, which is how frameHook knows
 * there is nothing to autoplay.
 */
#include "HostApplication.h"

#include "DemoScene.h"
#include "DesktopHost.h"

#include "app/DevOverlays.h"
#include "app/GameApplication.h"
#include "platform/desktop/HostReports.h"

#include <cstdint>
#include <utility>

namespace desktop {

HostApplication::HostApplication(const HostOptions& options) : autoplay_(options.autoplay) {
    if (options.demo) {
        app_ = std::make_unique<DemoApp>();
        return;
    }
    auto game = std::make_unique<plinkzar::GameApplication>(
        plinkzar::GameApplication::Options{options.autoplay, options.dev});
    // The pointer is taken before the move empties game; the object itself does not move, so game_
    // stays valid as long as app_ holds it.
    game_ = game.get();
    app_ = std::move(game);
}

HostApplication::~HostApplication() = default;

std::function<void(int64_t)> HostApplication::frameHook() const {
    if (game_ == nullptr || !autoplay_) {
        return {};
    }
    plinkzar::GameApplication* game = game_;
    return [game](int64_t) { game->autoplayFrame(); };
}

void HostApplication::attachTo(DesktopHost& host) {
    if (auto hook = frameHook()) {
        host.setFrameHook(std::move(hook));
    }
    host.setHostReportHandler(plinkzar::platform::desktop::handleHostReport);
    host.setOverlayHandler(plinkzar::DevOverlays::handle);
}

} // namespace desktop
