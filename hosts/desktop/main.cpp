// plinkzar: the game on a computer, in a window or headless.
#include "CommandLine.h"
#include "DesktopHost.h"
#include "HostApplication.h"
#include "platform/desktop/DesktopPlatform.h"

#include <cstdio>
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

    desktop::HostApplication app(options);
    desktop::DesktopHost host(options, std::move(script));
    host.setSurfaceAttributes(app.delegate().getSurfaceAttributes());
    if (!host.start(error)) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        return 1;
    }
    // The desktop stand-ins for the phone's platform: host methods (share,
    // rewarded video, pages), the games service and analytics.
    plinkzar::platform::desktop::DesktopPlatform::Options platformOptions;
    platformOptions.window = !options.headless;
    plinkzar::platform::desktop::DesktopPlatform::install(platformOptions);

    app.attachTo(host);
    int code = host.run(app.delegate());
    plinkzar::platform::desktop::DesktopPlatform::uninstall();
    return code;
}
