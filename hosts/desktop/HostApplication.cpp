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
    game_ = game.get();
    app_ = std::move(game);
}

HostApplication::~HostApplication() = default;

void HostApplication::attachTo(DesktopHost& host) {
    if (game_ != nullptr && autoplay_) {
        plinkzar::GameApplication* game = game_;
        host.setFrameHook([game](int64_t) { game->autoplayFrame(); });
    }
    host.setHostReportHandler(plinkzar::platform::desktop::handleHostReport);
    host.setOverlayHandler(plinkzar::DevOverlays::handle);
}

} // namespace desktop
