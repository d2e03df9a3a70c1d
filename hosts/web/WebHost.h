// The browser host: makes the canvas and its renderer, feeds the page's
// touch, mouse and keys to the engine and drives the Director from the
// browser's animation frames.
//
// The game's loop is fixed-step (every frame advances 1/60 s), so the host
// keeps to 60 frames a second whatever the display's refresh: each
// animation frame adds the real time that passed and runs one game frame
// per 1/60 s owed (at most a few, so a tab that was away does not race).
// Only frames that ran are drawn. With --frames N (tests) the loop stops
// after N frames and the last one stays on the canvas.
//
// Input: a finger (touch events, one at a time as on the phone) or the
// left mouse button is the finger; Escape, Backspace and the browser's back
// gesture (reported by the page) are the back key, traced as
// `key_released {key: "back"}` when it reaches the engine; a hidden tab is
// the background. The page's canvas is the frame, in pixels; the page scales it
// on screen.
//
// The writable folder lives in the browser's persistent storage: the page
// mounts it before the game starts and saves it after every write (see
// page.js), so the host itself never waits for storage.
#pragma once

#include "CommandLine.h"
#include "HostEngine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class ApplicationDelegate;
class Renderer;
} // namespace engine

namespace web {

class WebHost {
public:
    /// The folders the page mounts: packaged assets and the writable folder.
    static constexpr const char* kAssetsDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    /// softwareOnly: draw with SDL's software renderer even where WebGL exists.
    WebHost(desktop::HostOptions options, bool softwareOnly);
    ~WebHost();

    /// Called once per frame before the engine's update (the autoplayer).
    void setFrameHook(std::function<void(int64_t frame)> hook) { frameHook_ = std::move(hook); }

    /// Sets up the engine (folders, seed, trace, audio, canvas). Returns
    /// false with a message on failure.
    bool start(std::string& error);
    /// Launches the application and hands the loop to the browser; returns
    /// at once. The host and the delegate must live until the page closes.
    bool run(engine::ApplicationDelegate& app);

    /// The back key, as the page reports it (the back gesture).
    void queueBack() { backQueued_ = true; }
    /// One animation frame (public for the browser's callback).
    void animationFrame();

    static WebHost* get();

private:
    void handleEvent(const SDL_Event& e);
    void touch(desktop::HostEngine::TouchPhase phase, float x, float y);
    void runGameFrame();

    desktop::HostOptions options_;
    std::function<void(int64_t)> frameHook_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool softwareOnly_ = false;
    bool accelerated_ = false;
    bool mouseDown_ = false;
    int64_t finger_ = -1; // the finger that is down, -1 when none
    bool backQueued_ = false;
    double lastTime_ = 0;
    double owed_ = 0;
    int64_t frame_ = 0;
    int64_t drawn_ = 0;
};

} // namespace web
