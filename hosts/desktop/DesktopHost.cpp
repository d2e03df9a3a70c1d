#include "DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventListener.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"

#include "AssetsFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace desktop {

DesktopHost::DesktopHost(HostOptions options, InputScript script)
    : options_(std::move(options)), script_(std::move(script)) {}

namespace {
using TouchPhase = HostEngine::TouchPhase;
} // namespace

DesktopHost::~DesktopHost() {
    engine::RenderTexture::waitForSaves(); // no picture half written at exit
    SDL_Window* window = nullptr;
    if (window_) {
        window_->release(sdlRenderer_, window); // the engine goes first, then these
        window_.reset();
    }
    HostEngine::shutdown(renderer_, sdlRenderer_, surface_, window);
    if (!scratchFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchFolder_, ec);
    }
}

namespace {

// A fresh folder under the system's temporary folder holding a copy of the
// data folder's files (not the lock, not temporary files of a writer).
std::string makeScratchCopy(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "plinkzar-no-save-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a scratch folder to play on: " + std::string(std::strerror(errno));
        return {};
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileError;
        if (name == DataFolderLock::kFileName || name.find(".tmp-") != std::string::npos ||
            !it->is_regular_file(fileError)) {
            continue;
        }
        fs::copy_file(it->path(), fs::path(pattern) / name, fileError);
    }
    return pattern + "/";
}

// "" when files can be made in folder (it exists, is a folder and may be
// written, on a file system that is not read-only); else why not. Asked of
// the system, so that nothing is left behind by a run killed meanwhile.
std::string whyUnwritable(const std::string& folder) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}

} // namespace

bool DesktopHost::playOnCopy(const std::string& folder, std::string& error) {
    scratchFolder_ = makeScratchCopy(folder, error);
    if (scratchFolder_.empty()) {
        return false;
    }
    engine::FileUtils::getInstance().setWritablePath(scratchFolder_);
    return true;
}

bool DesktopHost::startDataFolder(std::string& error) {
    auto& files = engine::FileUtils::getInstance();
    if (!options_.dataDir.empty()) {
        files.setWritablePath(options_.dataDir);
    }
    const std::string folder = files.getWritablePath();
    if (options_.noSave) {
        return playOnCopy(folder, error);
    }
    if (std::string why = whyUnwritable(folder); !why.empty()) {
        // Said once, here: the writes that would fail are not even tried.
        unwritable_ = true;
        std::fprintf(stderr,
                     "plinkzar: the data folder %s cannot be written (%s): progress of this run "
                     "will not be kept. Give --data-dir a folder you can write, or make this one "
                     "writable.\n",
                     folder.c_str(), why.c_str());
        return playOnCopy(folder, error);
    }
    std::string detail;
    switch (lock_.acquire(folder, detail)) {
    case DataFolderLock::Result::Taken:
        // No one else writes here now: what a killed writer left can go,
        // whoever now runs under its process id.
        files.setSoleWriter(true);
        return true;
    case DataFolderLock::Result::HeldByOther:
        error = "the data folder " + folder + " is in use by another plinkzar (" +
                (detail.empty() ? std::string("pid unknown") : "pid " + detail) +
                "); close that one, or add --no-save to play without keeping progress";
        return false;
    case DataFolderLock::Result::Unavailable:
        engine::log("cannot lock the data folder %s (%s); playing on without the lock",
                    folder.c_str(), detail.c_str());
        return true;
    }
    return true;
}

int DesktopHost::finish(int exitCode) {
    if (unwritable_) {
        return exitCode != 0 ? exitCode : 1; // said at the start
    }
    if (!scratchFolder_.empty()) {
        std::fprintf(stderr, "plinkzar: progress of this run was not kept (--no-save)\n");
        return exitCode;
    }
    // One more try for what the store still holds unwritten.
    engine::KeyValueStore::getInstance().flush();
    const auto notWritten = engine::FileUtils::getInstance().getFilesNotWritten();
    if (notWritten.empty()) {
        return exitCode;
    }
    std::string files;
    for (const auto& [path, reason] : notWritten) {
        files += (files.empty() ? "" : ", ") + path + " (" + reason + ")";
    }
    std::fprintf(stderr, "plinkzar: progress of this run was not kept: could not write %s\n",
                 files.c_str());
    return exitCode != 0 ? exitCode : 1;
}

bool DesktopHost::start(std::string& error) {
    // A phone's assets are in its app package; elsewhere they are a folder,
    // found beside the executable when no option names it.
    std::string assets = options_.assetsDir;
    if (!options_.packagedAssets) {
        assetsFolder_ =
            AssetsFolder::locate(options_.assetsDir, AssetsFolder::executableFolder(), error);
        if (assetsFolder_.empty()) {
            return false;
        }
        assets = assetsFolder_;
    }
    HostOptions located = options_;
    located.assetsDir = assets;
    if (!HostEngine::startServices(located, assets, "", error) || !startDataFolder(error)) {
        return false;
    }
    if (!options_.recordFile.empty() &&
        !recorder_.open(options_.recordFile, engine::Random::getInstance().getSeed(),
                        options_.width, options_.height, options_.dev, error)) {
        return false;
    }
    if (options_.headless) {
        if (!startHeadless(error)) {
            return false;
        }
    } else {
        window_ = std::make_unique<HostWindow>();
        if (!window_->open(options_.width, options_.height, surfaceAttributes_, options_.fullscreen,
                           error)) {
            return false;
        }
        // A window that fills a phone's display makes the frame its size.
        options_.width = window_->getFrameWidth();
        options_.height = window_->getFrameHeight();
        sdlRenderer_ = window_->getRenderer();
        renderer_ =
            std::make_unique<engine::Renderer>(sdlRenderer_, static_cast<float>(options_.height));
    }
    HostEngine::attachView(options_, renderer_.get(), options_.headless);
    return true;
}

bool DesktopHost::startHeadless(std::string& error) {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) {
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!sdlRenderer_) {
        error = std::string("cannot make the offscreen renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ =
        std::make_unique<engine::Renderer>(sdlRenderer_, static_cast<float>(options_.height));
    return true;
}

void DesktopHost::touch(TouchPhase phase, engine::Vec2 p) {
    if (engine::Application::getInstance().isInBackground()) {
        return; // an app in the background gets no touches
    }
    HostEngine::touch(phase, p.x, p.y);
}

void DesktopHost::key(int keyCode, bool pressed) {
    if (engine::Application::getInstance().isInBackground()) {
        return; // nor keys
    }
    auto& input = engine::Director::getInstance().getEventDispatcher();
    if (pressed) {
        input.dispatchKeyPressed(keyCode);
    } else {
        input.dispatchKeyReleased(keyCode);
    }
}

void DesktopHost::applyCommand(const InputCommand& c) {
    const engine::Vec2 point(static_cast<float>(c.x * options_.width),
                             static_cast<float>(c.y * options_.height));
    auto& app = engine::Application::getInstance();
    recorder_.record(c); // touches and keys reach it through the dispatcher
    switch (c.verb) {
    case InputCommand::Verb::Down:
        touch(TouchPhase::Down, point);
        break;
    case InputCommand::Verb::Move:
        touch(TouchPhase::Move, point);
        break;
    case InputCommand::Verb::Up:
        touch(TouchPhase::Up, point);
        break;
    case InputCommand::Verb::Back:
        key(engine::EventListenerKeyboard::kKeyBack, false);
        break;
    case InputCommand::Verb::KeyPress:
        key(c.keyCode, true);
        break;
    case InputCommand::Verb::KeyRelease:
        key(c.keyCode, false);
        break;
    case InputCommand::Verb::Background:
        app.didEnterBackground();
        break;
    case InputCommand::Verb::Foreground:
        app.willEnterForeground();
        break;
    case InputCommand::Verb::FocusLost:
        app.didLoseFocus();
        break;
    case InputCommand::Verb::Host: {
        bool handled = hostReport_ && hostReport_(c.words);
        if (!handled) {
            std::string all;
            for (const std::string& w : c.words) {
                all += " " + w;
            }
            engine::log("unknown host report:%s", all.c_str());
        }
        break;
    }
    case InputCommand::Verb::Overlay:
        if (!overlay_ || !overlay_(c.words)) {
            engine::log("unknown overlay: %s", c.words.empty() ? "" : c.words[0].c_str());
        }
        break;
    }
}

bool DesktopHost::saveScreenshot(const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) {
        engine::log("cannot save the screenshot %s", path.c_str());
    }
    return ok;
}

void DesktopHost::paceFrame() {
    // Vsync paces most windows; without it (software renderer, some
    // drivers) keep to 60 frames a second so the fixed-step game runs at
    // its real speed.
    Uint64 now = SDL_GetTicks64();
    const float interval = engine::Director::getInstance().getFrameInterval();
    Uint64 due = lastFrameTicks_ + static_cast<Uint64>(interval * 1000.0f);
    if (lastFrameTicks_ != 0 && now < due) {
        SDL_Delay(static_cast<Uint32>(due - now));
        now = SDL_GetTicks64();
    }
    lastFrameTicks_ = now;
}

int DesktopHost::run(engine::ApplicationDelegate& delegate) {
    auto& director = engine::Director::getInstance();
    auto& app = engine::Application::getInstance();
    app.setDelegate(&delegate);
    if (recorder_.isOpen()) {
        director.getEventDispatcher().setObserver(
            [this](const engine::DispatchedInput& input) { recorder_.observe(input); });
    }
    if (!app.didFinishLaunching()) {
        std::fprintf(stderr,
                     "plinkzar: the game could not start with the assets in %s (see the lines "
                     "above); point --assets at a complete assets folder (scripts/build.sh "
                     "makes build/assets)\n",
                     assetsFolder_.c_str());
        director.getEventDispatcher().setObserver(nullptr);
        return 1;
    }
    // The window's events, made into the same calls a script's lines make.
    auto command = [this](InputCommand::Verb verb) {
        InputCommand c;
        c.verb = verb;
        applyCommand(c);
    };
    const HostWindow::Handlers handlers{
        [this](TouchPhase phase, engine::Vec2 p) { touch(phase, p); },
        [this](int keyCode, bool pressed) { key(keyCode, pressed); },
        [command] { command(InputCommand::Verb::Background); },
        [command] { command(InputCommand::Verb::Foreground); },
        [command] { command(InputCommand::Verb::FocusLost); },
    };
    const engine::Color4B clear{0, 0, 0, 255};
    int exitCode = 0;
    int64_t framesRun = 0;
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        engine::Trace::setFrame(frame);
        recorder_.setFrame(frame);
        if (window_ && !window_->poll(handlers)) {
            break;
        }
        if (const auto* commands = script_.at(frame)) {
            for (const InputCommand& c : *commands) {
                applyCommand(c);
            }
        }
        if (frameHook_) {
            frameHook_(frame);
        }
        director.mainLoop(director.getFrameInterval());
        framesRun = frame + 1;
        // A picture being saved is written within its frame, so its end
        // comes on the same frame in every run, in a window as headless
        // (a recorded window run replays headless exactly).
        engine::RenderTexture::waitForSaves();
        if (director.isEnding()) {
            break;
        }
        bool shoot = false;
        for (const Screenshot& s : options_.screenshots) {
            shoot = shoot || s.frame == frame;
        }
        if (window_ || shoot) {
            if (window_ && !director.isAnimating()) {
                SDL_Delay(16); // in the background: nothing is drawn
                continue;
            }
            director.drawScene(clear);
            for (const Screenshot& s : options_.screenshots) {
                if (s.frame == frame && !saveScreenshot(s.path)) {
                    exitCode = 1;
                }
            }
            if (window_) {
                window_->present();
                paceFrame();
            }
        }
    }
    // What the end of the run traces belongs to its last frame, however it
    // ended (a closed window ends before its frame runs), so a replay of
    // the recording traces it alike.
    engine::Trace::setFrame(std::max<int64_t>(framesRun - 1, 0));
    recorder_.finish(framesRun);
    director.getEventDispatcher().setObserver(nullptr);
    director.reset();
    app.setDelegate(nullptr);
    return finish(exitCode);
}

} // namespace desktop
