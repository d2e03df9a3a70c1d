// The browser host: makes the canvas and its renderer, feeds the page's
// touch, mouse and keys to the engine and drives the Director from the
// browser's animation frames.
//
// The game's loop is fixed-step (every frame advances 1/60 s), so the host
// keeps to 60 frames a second whatever the display's refresh: each
// animation frame adds the real time that passed and runs one game frame
// per 1/60 s owed (at most a few, so a tab that was away does not race),
// or `speed` game frames per 1/60 s when the page fast-forwards (tests).
// Only frames that ran are drawn. With --frames N (tests) the loop stops
// after N frames and the last one stays on the canvas.
//
// Input: a finger (touch events, one at a time as on the phone) or the
// left mouse button is the finger; Escape, Backspace and the browser's back
// gesture (reported by the page) are the back key, traced as
// `key_released {key: "back"}` when it reaches the engine. A hidden page
// (another tab, another app on a phone) is the background at once, from
// the page's visibility event, since a hidden page gets no animation frames
// to notice it in; while in the background no touch or key reaches the
// game, as on a phone. The page's canvas is the frame, in pixels; the page
// scales it on screen.
//
// When the game ends itself (the back key on the main menu) the host tears
// the engine down as the desktop's does at exit (the end hook first, for
// the platform's stand-ins) and tells the page, which shows its cover with
// a way to play again: a page cannot close itself.
//
// The writable folder lives in the browser's persistent storage: the page
// mounts it before the game starts and saves it after every write (see
// page.js), so the host itself never waits for storage.
#pragma once

#include "CommandLine.h"
#include "HostEngine.h"

#include "engine/director/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Renderer;
} // namespace engine

namespace web {

class WebHost {
public:
    /// The folders the page mounts: packaged assets and the writable folder.
    static constexpr const char* kAssetsDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    /// What the page asks of the browser host alone.
    struct PageOptions {
        /// Draw with SDL's software renderer even where WebGL exists.
        bool softwareOnly = false;
        /// Game frames per 1/60 s of real time (1 to kMaxSpeed): more
        /// fast-forwards the game (tests), drawing once per animation frame.
        int speed = 1;
    };
    static constexpr int kMaxSpeed = 8;

    WebHost(desktop::HostOptions options, PageOptions page);
    ~WebHost();

    /// Called once per frame before the engine's update (the autoplayer).
    void setFrameHook(std::function<void(int64_t frame)> hook) { frameHook_ = std::move(hook); }
    /// Called once when the game has ended, after its scenes are gone and
    /// before the engine is torn down.
    void setEndHook(std::function<void()> hook) { endHook_ = std::move(hook); }
    /// The surface the application asks for; applied to the canvas's
    /// drawing context when start() makes it.
    void setSurfaceAttributes(const engine::SurfaceAttributes& attributes) {
        surfaceAttributes_ = attributes;
    }

    /// Sets up the engine (folders, seed, trace, audio, canvas). Returns
    /// false with a message on failure.
    bool start(std::string& error);
    /// Launches the application and hands the loop to the browser; returns
    /// at once. The host and the delegate must live until the page closes.
    bool run(engine::ApplicationDelegate& app);

    /// The back key, as the page reports it (the back gesture).
    void queueBack() { backQueued_ = true; }
    /// Game frames per 1/60 s from now on, clamped to 1 to kMaxSpeed.
    void setSpeed(int speed);
    /// False before run() and once the game has ended.
    bool isRunning() const { return running_; }
    /// One animation frame (public for the browser's callback).
    void animationFrame();
    /// The page was hidden or shown again (public for the browser's callback).
    void visibilityChanged(bool hidden);

    static WebHost* get();

private:
    void handleEvent(const SDL_Event& e);
    void touch(desktop::HostEngine::TouchPhase phase, float x, float y);
    void runGameFrame();
    void finish();

    desktop::HostOptions options_;
    std::function<void(int64_t)> frameHook_;
    std::function<void()> endHook_;
    engine::SurfaceAttributes surfaceAttributes_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    PageOptions page_;
    bool accelerated_ = false;
    bool mouseDown_ = false;
    int64_t finger_ = -1; // the finger that is down, -1 when none
    bool backQueued_ = false;
    bool running_ = false;
    double lastTime_ = 0;
    double owed_ = 0;
    int64_t frame_ = 0;
    int64_t drawn_ = 0;
};

} // namespace web
