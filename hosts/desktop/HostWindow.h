// The game's window: resizable and maximisable, it shows the frame (always
// --size pixels) scaled to fit and centred, with dark bars where the
// window's shape differs. The game draws into a frame-sized texture, so
// what is drawn and screenshotted never depends on the window; each
// present copies that texture into the fitted rectangle. F11 toggles full
// screen (the desktop's resolution, the frame fitted the same way).
//
// Mouse positions map back through the same fit to frame points (origin
// bottom-left): a press on a bar is no touch, and a drag that leaves the
// frame holds at its edge. Keys: Escape, Backspace and a keyboard's back
// key are the back key (on release); Space, P and M are reported pressed
// and released under the engine's key codes. Minimising is the
// application's background and restoring its foreground; losing the input
// focus is reported as such.
//
// A phone's window (fillDisplay) fills the display from the start, and the
// frame takes the display's size, so nothing is scaled there.
//
// With no display to open a window on, SDL falls back to a video driver
// that shows nothing (offscreen); the window then refuses to open, saying
// so, unless SDL_VIDEODRIVER asked for that driver by name.
#pragma once

#include "HostEngine.h"

#include "engine/core/Types.h"
#include "engine/director/Application.h"

#include <functional>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace desktop {

class HostWindow {
public:
    /// Where the frame goes in an area of outW x outH: its top-left corner
    /// and its scale (the same both ways).
    struct Fit {
        float x = 0;
        float y = 0;
        float scale = 1;
    };
    static Fit fitFrame(int frameW, int frameH, int outW, int outH);
    /// A point of that area (top-left origin) in frame points (bottom-left
    /// origin); empty outside the frame unless clamped to its edge.
    static std::optional<engine::Vec2> framePoint(const Fit& fit, int frameW, int frameH, float x,
                                                  float y, bool clamp);

    /// What the window's events do.
    struct Handlers {
        std::function<void(HostEngine::TouchPhase, engine::Vec2 framePoint)> touch;
        std::function<void(int keyCode, bool pressed)> key;
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void()> focusLost;
    };

    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    /// Opens the window for a frame of frameW x frameH, at most about the
    /// screen's size; with fillDisplay, a window over the whole display
    /// whose size the frame takes. False with a message saying what to do
    /// on failure.
    bool open(int frameW, int frameH, const engine::SurfaceAttributes& surface, bool fillDisplay,
              std::string& error);
    int getFrameWidth() const { return frameW_; }
    int getFrameHeight() const { return frameH_; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    SDL_Window* getWindow() const { return window_; }

    /// Handles the waiting events; false once the window was closed.
    bool poll(const Handlers& handlers);
    /// One event (poll's step; tests hand events in).
    bool handle(const SDL_Event& event, const Handlers& handlers);

    /// Points the renderer at the frame texture, for the game to draw in.
    void beginFrame();
    /// Shows the frame: bars, the fitted frame, present.
    void present();
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    /// Gives up the renderer and the window (the frame's texture goes now),
    /// for the caller to destroy after the engine's own teardown.
    void release(SDL_Renderer*& renderer, SDL_Window*& window);

private:
    Fit windowFit() const; // in the window's coordinates, as the mouse reports them

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0;
    int frameH_ = 0;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
};

} // namespace desktop
