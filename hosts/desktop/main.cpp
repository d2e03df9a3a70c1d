// plinkzar: the game on a computer, in a window or headless.
#include "CommandLine.h"
#include "DemoScene.h"
#include "DesktopHost.h"
#include "app/DevOverlays.h"
#include "app/GameApplication.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/HostReports.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (parsed.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "plinkzar: %s\n%s", parsed.error.c_str(),
                     desktop::usageText().c_str());
        return 2;
    }
    const desktop::HostOptions& options = *parsed.options;

    std::unique_ptr<engine::ApplicationDelegate> app;
    plinkzar::GameApplication* game = nullptr;
    if (options.demo) {
        app = std::make_unique<desktop::DemoApp>();
    } else {
        auto made = std::make_unique<plinkzar::GameApplication>(
            plinkzar::GameApplication::Options{options.autoplay, options.dev});
        game = made.get();
        app = std::move(made);
    }

    desktop::DesktopHost host(options);
    host.setSurfaceAttributes(app->getSurfaceAttributes());
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        return 1;
    }
    // The desktop stand-ins for the phone's platform: host methods (share,
    // rewarded video, pages), the games service and analytics.
    plinkzar::platform::desktop::DesktopPlatform::Options platformOptions;
    platformOptions.window = !options.headless;
    plinkzar::platform::desktop::DesktopPlatform::install(platformOptions);

    if (game && options.autoplay) {
        host.setFrameHook([game](int64_t) { game->autoplayFrame(); });
    }
    host.setHostReportHandler(plinkzar::platform::desktop::handleHostReport);
    host.setOverlayHandler(plinkzar::DevOverlays::handle);
    int code = host.run(*app);
    plinkzar::platform::desktop::DesktopPlatform::uninstall();
    return code;
}
