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
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (parsed.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::fputs(desktop::versionText().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        const std::string usage = desktop::usageText();
        // The two usage lines, then where the rest is.
        const size_t end = usage.find('\n', usage.find('\n') + 1);
        std::fprintf(stderr, "plinkzar: %s\n%s\n(plinkzar --help describes every option)\n",
                     parsed.error.c_str(), usage.substr(0, end).c_str());
        return 2;
    }
    desktop::HostOptions& options = *parsed.options;
    // The input is read first: a recording says how its run was made.
    desktop::InputScript script;
    std::vector<std::string> notes;
    std::string error;
    const int refused = desktop::prepareInput(options, script, notes, error);
    for (const std::string& note : notes) {
        std::fprintf(stderr, "plinkzar: %s\n", note.c_str());
    }
    if (refused != 0) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        return refused;
    }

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

    desktop::DesktopHost host(options, std::move(script));
    host.setSurfaceAttributes(app->getSurfaceAttributes());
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
