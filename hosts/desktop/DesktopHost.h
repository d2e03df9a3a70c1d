// The desktop host: makes the frame (a real window with SDL2's hardware
// renderer where there is one, or an offscreen software renderer when
// headless), feeds input to the engine and drives the Director one frame at
// a time.
//
// Every frame advances the Director's frame interval (1/60 s, as the game's
// launch sets it). Headless only the frames that are screenshotted are
// drawn: simulation costs microseconds, drawing with the software renderer
// milliseconds. In a window the frames are paced by vsync or a timer.
//
// While the application is in the background no touch or key reaches it,
// as on a phone.
//
// The data folder is the host's alone while it runs (DataFolderLock): a
// second game on it refuses to start, naming the first. With --no-save the
// game plays on a scratch copy of the folder, taken without the lock and
// removed at exit, so nothing of the run reaches the real folder. At exit,
// a run whose progress did not reach the disk (a write that failed and was
// never made good) says so and ends with a non-zero code.
#pragma once

#include "CommandLine.h"
#include "DataFolderLock.h"
#include "HostEngine.h"
#include "InputScript.h"

#include "engine/director/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Renderer;
} // namespace engine

namespace desktop {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();

    /// Handles `host ...` lines of the input script; returns false for an
    /// unknown report (which then does nothing but a log line).
    using HostReportHandler = std::function<bool(const std::vector<std::string>& words)>;
    void setHostReportHandler(HostReportHandler handler) { hostReport_ = std::move(handler); }
    /// Handles `overlay NAME` lines (development); returns false for an
    /// unknown name (which then does nothing but a log line).
    using OverlayHandler = std::function<bool(const std::vector<std::string>& words)>;
    void setOverlayHandler(OverlayHandler handler) { overlay_ = std::move(handler); }
    /// Called once per frame before the engine's update (the autoplayer).
    void setFrameHook(std::function<void(int64_t frame)> hook) { frameHook_ = std::move(hook); }

    /// The surface the application asks for; applied to the window's
    /// drawing context when start() makes it.
    void setSurfaceAttributes(const engine::SurfaceAttributes& attributes) {
        surfaceAttributes_ = attributes;
    }

    /// Sets up the engine (folders, seed, trace, audio, renderer). Returns
    /// false with a message on failure.
    bool start(std::string& error);
    /// Runs the application until the frames are done or the window closed.
    /// Returns the process exit code.
    int run(engine::ApplicationDelegate& app);

    /// Saves what is drawn now as a PNG.
    bool saveScreenshot(const std::string& path);

private:
    /// Points the engine at the data folder: locked, or a scratch copy.
    bool startDataFolder(std::string& error);
    /// The end of a run: says when progress was not kept; the exit code.
    int finish(int exitCode);
    bool startWindow(std::string& error);
    bool startHeadless(std::string& error);
    void applyCommand(const InputCommand& command);
    bool pollWindowEvents();
    void touch(HostEngine::TouchPhase phase, float x, float y);
    void backKey();
    void paceFrame();

    HostOptions options_;
    DataFolderLock lock_;
    std::string scratchFolder_; // --no-save: the copy played on
    InputScript script_;
    HostReportHandler hostReport_;
    OverlayHandler overlay_;
    std::function<void(int64_t)> frameHook_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool mouseDown_ = false;
    uint64_t lastFrameTicks_ = 0;
    engine::SurfaceAttributes surfaceAttributes_;
};

} // namespace desktop
