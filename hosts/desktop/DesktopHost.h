// The desktop host: makes the frame (a real window with SDL2's hardware
// renderer where there is one, or an offscreen software renderer when
// headless), feeds input to the engine and drives the Director one frame at
// a time.
//
// Every frame advances the Director's frame interval (1/60 s, as the game's
// launch sets it), in a window too, whatever the real time between frames:
// a window run and a headless one with the same input are the same run,
// which is what makes a recording (--record) replay exactly. Headless only
// the frames that are screenshotted are drawn: simulation costs
// microseconds, drawing with the software renderer milliseconds. In a
// window (HostWindow) the frames are paced by vsync or a timer.
//
// The engine's start-up and teardown around the frame are HostEngine's,
// shared with the browser's host. A phone's host (options.fullscreen) gets
// a window that fills the display, whose size becomes the frame's.
//
// Every input goes one way in: the window's events, the --input script and
// the autoplayer all reach the engine's dispatcher (touches, keys) or the
// Application (background, foreground, focus), and the recorder sees them
// there.
//
// While the application is in the background no touch or key reaches it,
// as on a phone.
//
// The data folder is the host's alone while it runs (DataFolderLock): a
// second game on it refuses to start, naming the first. With --no-save the
// game plays on a scratch copy of the folder, taken without the lock and
// removed at exit, so nothing of the run reaches the real folder. A data
// folder that cannot be written is said once at the start, with what to
// do; the game then plays on such a copy as well (nothing could be kept
// anyway, and no write fails over and over) and the run ends with a
// non-zero code. At exit, a run whose progress did not reach the disk (a
// write that failed and was never made good) says so and ends with a
// non-zero code.
#pragma once

#include "CommandLine.h"
#include "DataFolderLock.h"
#include "HostEngine.h"
#include "HostWindow.h"
#include "InputRecorder.h"
#include "InputScript.h"

#include "engine/director/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Renderer;
} // namespace engine

namespace desktop {

class DesktopHost {
public:
    /// script: the --input commands, read and checked by prepareInput.
    DesktopHost(HostOptions options, InputScript script);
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

    /// Sets up the engine (assets, folders, seed, trace, recording, audio,
    /// renderer). Returns false with a message on failure.
    bool start(std::string& error);
    /// Runs the application until the frames are done or the window closed.
    /// Returns the process exit code.
    int run(engine::ApplicationDelegate& app);

    /// Saves what is drawn now as a PNG.
    bool saveScreenshot(const std::string& path);

private:
    /// Points the engine at the data folder: locked, or a scratch copy.
    bool startDataFolder(std::string& error);
    /// Plays on a scratch copy of folder; false with a message on failure.
    bool playOnCopy(const std::string& folder, std::string& error);
    /// The end of a run: says when progress was not kept; the exit code.
    int finish(int exitCode);
    bool startHeadless(std::string& error);
    void applyCommand(const InputCommand& command);
    void touch(HostEngine::TouchPhase phase, engine::Vec2 point);
    void key(int keyCode, bool pressed);
    void paceFrame();

    HostOptions options_;
    DataFolderLock lock_;
    std::string scratchFolder_; // --no-save, or an unwritable folder: the copy played on
    bool unwritable_ = false;   // the data folder cannot be written (said at the start)
    InputScript script_;
    InputRecorder recorder_;
    std::string assetsFolder_;
    HostReportHandler hostReport_;
    OverlayHandler overlay_;
    std::function<void(int64_t)> frameHook_;
    std::unique_ptr<HostWindow> window_;
    SDL_Renderer* sdlRenderer_ = nullptr; // the window's, or the offscreen one
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    uint64_t lastFrameTicks_ = 0;
    engine::SurfaceAttributes surfaceAttributes_;
};

} // namespace desktop
