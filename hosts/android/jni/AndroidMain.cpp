// SDL_main: the game's entry in libplinkzar.so. SDL's activity loads the
// library and runs this on its own thread, which becomes the engine's
// thread; SDL drives the surface, touches (also sent as the left mouse
// button), the back key and pause/resume (the window minimised and
// restored), which the host below turns into the engine's input and the
// application's background and foreground, as the desktop host does.
//
// Without arguments (a phone) the window fills the display, the data folder
// is the app's files folder and the assets come from the APK. With the
// desktop host's arguments (--headless --frames N --input ...) the same
// entry runs the game headless, which is how the library is played in a
// plain Java VM by the tests.
//
// The same command line as the desktop's, answered alike (--help, --version,
// refusals, a recording's notes), but told through the engine's log, which
// on a phone is the system log. Scripted `host ...` lines make their reports
// as on the desktop, and --dev's `overlay` lines work too; the host methods
// themselves are the activity's (the bridge's default, through JNI), never
// the desktop's stand-ins.
#include "CommandLine.h"
#include "DesktopHost.h"
#include "HostApplication.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#ifdef __ANDROID__
namespace {

// What a phone's host is: the whole display, the app's own folders.
void useThePhone(desktop::HostOptions& options) {
    options.fullscreen = true;
    options.packagedAssets = true;
    if (options.dataDir.empty()) {
        const char* files = SDL_AndroidGetInternalStoragePath();
        if (files != nullptr) {
            options.dataDir = files;
        }
    }
}

} // namespace
#endif

extern "C" int SDL_main(int argc, char* argv[]) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (parsed.help) {
        engine::log("%s", desktop::usageText().c_str());
        return 0;
    }
    if (parsed.version) {
        engine::log("%s", desktop::versionText().c_str());
        return 0;
    }
    if (!parsed.options) {
        engine::log("plinkzar: %s (plinkzar --help describes every option)", parsed.error.c_str());
        return 2;
    }
    desktop::HostOptions options = *parsed.options;
#ifdef __ANDROID__
    if (!options.headless) {
        useThePhone(options);
    }
#endif
    // The back key is the game's (it pauses, or leaves from the menu):
    // SDL must not finish the activity on its own.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    // The input first: a recording says how its run was made.
    desktop::InputScript script;
    std::vector<std::string> notes;
    std::string error;
    const int refused = desktop::prepareInput(options, script, notes, error);
    for (const std::string& note : notes) {
        engine::log("plinkzar: %s", note.c_str());
    }
    if (refused != 0) {
        engine::log("plinkzar: %s", error.c_str());
        return refused;
    }
    desktop::HostApplication app(options);
    desktop::DesktopHost host(options, std::move(script));
    host.setSurfaceAttributes(app.delegate().getSurfaceAttributes());
    if (!host.start(error)) {
        engine::log("plinkzar: %s", error.c_str());
        return 1;
    }
    app.attachTo(host);
    return host.run(app.delegate());
}
