// plinkzar in a web page: the desktop's command line, which the page builds
// from the screen and its address (see page.js), and the same application
// as the desktop's executable (HostApplication: the game with --autoplay
// and --dev).
//
// Options of the browser alone, taken out before the rest is parsed:
//   --software   draw with the software renderer even where WebGL exists
//   --speed N    N game frames per 1/60 s (1 to 8; tests fast-forward)
#include "CommandLine.h"
#include "HostApplication.h"
#include "WebHost.h"

#include "app/DevOverlays.h"
#include "app/KelvoDirector.h"
#include "platform/desktop/HostReports.h"
#include "platform/web/WebPlatform.h"
#include "progress/KVUserDefault.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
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

// One line of the desktop's input script without its frame, for what a page
// has no button for: "host WORDS..." (a report a real host would send, as
// the desktop's `host` lines) and "overlay NAME" (the development overlays).
// Applied at once, between two frames, as the desktop applies its script
// before a frame. 1 when the line was understood, else 0 (and nothing done,
// as once the game has ended).
extern "C" EMSCRIPTEN_KEEPALIVE int plinkzar_host_command(const char* line) {
    if (web::WebHost::get() == nullptr || !web::WebHost::get()->isRunning()) {
        return 0;
    }
    std::istringstream in(line ? line : "");
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        return 0;
    }
    const std::string verb = words.front();
    words.erase(words.begin());
    if (verb == "host") {
        return plinkzar::platform::desktop::handleHostReport(words) ? 1 : 0;
    }
    if (verb == "overlay") {
        return plinkzar::DevOverlays::handle(words) ? 1 : 0;
    }
    return 0;
}

namespace {

// Takes the browser's own options out of args; false with a message for a
// bad value.
bool takePageOptions(std::vector<std::string>& args, web::WebHost::PageOptions& page,
                     std::string& error) {
    auto software = std::find(args.begin(), args.end(), "--software");
    if (software != args.end()) {
        page.softwareOnly = true;
        args.erase(software);
    }
    auto speed = std::find(args.begin(), args.end(), "--speed");
    if (speed != args.end()) {
        int value = 0;
        const std::string text = std::next(speed) != args.end() ? *std::next(speed) : "";
        auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || failed != std::errc() || end != text.data() + text.size() ||
            value < 1 || value > web::WebHost::kMaxSpeed) {
            error = "--speed wants a whole number from 1 to " +
                    std::to_string(web::WebHost::kMaxSpeed) + ", not '" + text + "'";
            return false;
        }
        page.speed = value;
        args.erase(speed, std::next(speed, 2));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    web::WebHost::PageOptions page;
    std::string error;
    if (!takePageOptions(args, page, error)) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        plinkzar_started("", 0, error.c_str());
        return 2;
    }
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "plinkzar: %s\n", parsed.error.c_str());
        plinkzar_started("", 0, parsed.error.c_str());
        return 2;
    }
    const desktop::HostOptions& options = *parsed.options;
    // Everything lives as long as the page: the browser runs the frames
    // after main has returned.
    static auto* app = new desktop::HostApplication(options);
    static auto* host = new web::WebHost(options, page);
    host->setSurfaceAttributes(app->delegate().getSurfaceAttributes());
    if (!host->start(error)) {
        std::fprintf(stderr, "plinkzar: %s\n", error.c_str());
        plinkzar_started("", 0, error.c_str());
        return 1;
    }
    plinkzar::platform::web::WebPlatform::install();
    host->setEndHook([] { plinkzar::platform::web::WebPlatform::uninstall(); });
    host->setFrameHook(app->frameHook());
    if (!host->run(app->delegate())) {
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
