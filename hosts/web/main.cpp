// plinkzar in a web page: the desktop's command line, which the page builds
// from the screen and its address (see page.js), and the same application
// as the desktop's executable (GameApplication).
//
// Options of the browser alone, taken out before the rest is parsed:
//   --software   draw with the software renderer even where WebGL exists
#include "CommandLine.h"
#include "WebHost.h"

#include "app/GameApplication.h"
#include "app/KelvoDirector.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/PlatformManager.h"
#include "platform/web/WebPlatform.h"
#include "progress/KVUserDefault.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// clang-format off
EM_JS(void, plinkzar_started, (const char* sizeClass, int ok, const char* error), {
    if (Module.plinkzar) Module.plinkzar.started(UTF8ToString(sizeClass), ok !== 0, UTF8ToString(error));
});
// clang-format on

} // namespace

// The stored integer under key (the page's tests read the coins with it).
extern "C" EMSCRIPTEN_KEEPALIVE int plinkzar_stored_int(const char* key, int fallback) {
    return plinkzar::KVUserDefault::getInstance()->getIntegerForKey(key, fallback);
}

// The page's door to the platform calls the game makes (the tests use it
// where no screen has the button yet): "share" (a = picture, b = text),
// "facebook", "twitter". Runs on the next frame, as a button's action would.
extern "C" EMSCRIPTEN_KEEPALIVE void plinkzar_platform_call(const char* what, const char* a,
                                                            const char* b) {
    std::string call = what ? what : "";
    std::string first = a ? a : "";
    std::string second = b ? b : "";
    engine::Director::getInstance().getScheduler().performInMainThread([=] {
        if (call == "share") {
            plinkzar::platform::PlatformManager::share(first, second);
        } else if (call == "facebook") {
            plinkzar::platform::PlatformManager::open_facebook();
        } else if (call == "twitter") {
            plinkzar::platform::PlatformManager::open_twitter();
        }
    });
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto software = std::find(args.begin(), args.end(), "--software");
    bool softwareOnly = software != args.end();
    if (softwareOnly) {
        args.erase(software);
    }
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "plinkzar: %s\n", parsed.error.c_str());
        plinkzar_started("", 0, parsed.error.c_str());
        return 2;
    }
    // Everything lives as long as the page: the browser runs the frames
    // after main has returned.
    static auto* host = new web::WebHost(*parsed.options, softwareOnly);
    std::string error;
    if (!host->start(error)) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        plinkzar_started("", 0, error.c_str());
        return 1;
    }
    plinkzar::platform::web::WebPlatform::install();
    static auto* app = new plinkzar::GameApplication(
        plinkzar::GameApplication::Options{parsed.options->autoplay, parsed.options->dev});
    if (parsed.options->autoplay) {
        host->setFrameHook([](int64_t) { app->autoplayFrame(); });
    }
    if (!host->run(*app)) {
        plinkzar_started("", 0, "the launch failed");
        return 1;
    }
    std::vector<std::string> paths =
        plinkzar::KelvoDirector::getInstance()->getResourceSearchPaths();
    std::string sizeClass = paths.empty() ? "" : paths.front();
    while (!sizeClass.empty() && sizeClass.back() == '/') {
        sizeClass.pop_back();
    }
    plinkzar_started(sizeClass.c_str(), 1, "");
    return 0;
}
