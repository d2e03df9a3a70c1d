/*
 * Shows a frame of fixed size in a window of any size and turns the window's events into touches,
 * keys and focus changes. Drawing goes into the texture frame_, which present scales onto the
 * window before making it the target again. fitFrame is used both ways: present places the picture
 * with it, and framePoint inverts it to find where in the frame the mouse is. After a successful
 * open, the host alternates poll, drawing and present until poll returns false.
 */
#include "HostWindow.h"

#include "HostEngine.h"

#include "engine/input/EventListener.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

using Keys = engine::EventListenerKeyboard;
using TouchPhase = HostEngine::TouchPhase;

// The bars around a frame whose shape differs from the window's.
constexpr Uint8 kBar = 0;

// The engine's code of a shortcut key, or 0.
int shortcutCode(SDL_Keycode key) {
    // The 0 for other keys lets callers test the result directly; F11 and the back keys are
    // handled apart from these.
    switch (key) {
    case SDLK_SPACE:
        return Keys::kKeySpace;
    case SDLK_p:
        return Keys::kKeyP;
    case SDLK_m:
        return Keys::kKeyM;
    default:
        return 0;
    }
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

} // namespace

// The smaller ratio wins, so the whole frame fits, and the space left over is split evenly. A
// 640x960 frame in a 1280x960 output has ratios 2 and 1: scale 1, x 320, y 0, which leaves a bar
// of 320 on either side. A size of zero or less gives a default Fit.
HostWindow::Fit HostWindow::fitFrame(int frameW, int frameH, int outW, int outH) {
    Fit fit;
    if (frameW <= 0 || frameH <= 0 || outW <= 0 || outH <= 0) {
        return fit;
    }
    fit.scale = std::min(static_cast<float>(outW) / static_cast<float>(frameW),
                         static_cast<float>(outH) / static_cast<float>(frameH));
    fit.x = (static_cast<float>(outW) - static_cast<float>(frameW) * fit.scale) * 0.5f;
    fit.y = (static_cast<float>(outH) - static_cast<float>(frameH) * fit.scale) * 0.5f;
    return fit;
}

// Undoes the fit and flips y, since SDL counts from the top and the engine from the bottom. With
// the 640x960 frame at scale 1 and x 320, the window point (400, 100) becomes (80, 860). A point
// on a bar gives nothing, or with clamp the nearest edge, so that a drag may leave the frame and
// still be followed.
std::optional<engine::Vec2> HostWindow::framePoint(const Fit& fit, int frameW, int frameH, float x,
                                                   float y, bool clamp) {
    if (fit.scale <= 0) {
        return std::nullopt;
    }
    float fx = (x - fit.x) / fit.scale;
    float fy = (y - fit.y) / fit.scale;
    const float w = static_cast<float>(frameW);
    const float h = static_cast<float>(frameH);
    if (clamp) {
        fx = std::clamp(fx, 0.0f, w);
        fy = std::clamp(fy, 0.0f, h);
    } else if (fx < 0 || fy < 0 || fx >= w || fy >= h) {
        return std::nullopt;
    }
    return engine::Vec2(fx, h - fy);
}

// After release the pointers are null and nothing is freed here. Otherwise the texture goes before
// its renderer, and the renderer before its window.
HostWindow::~HostWindow() {
    if (frame_) {
        SDL_DestroyTexture(frame_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

// A failure returns at once with a message; a window or renderer already made stays in its member
// for the destructor to free.
bool HostWindow::open(int frameW, int frameH, const engine::SurfaceAttributes& surface,
                      bool fillDisplay, std::string& error) {
    frameW_ = frameW;
    frameH_ = frameH;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run where there is a display, or play without a window: plinkzar "
                "--headless --frames N";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool showsNothing =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // A driver that shows nothing is accepted only when SDL_VIDEODRIVER was set; an empty value
    // counts as unset. Without this check the game would run with no visible window.
    if (showsNothing && (asked == nullptr || asked[0] == '\0')) {
        error = "no display to open a window on ($DISPLAY and $WAYLAND_DISPLAY name none); run "
                "where there is a display, or play without a window: plinkzar --headless "
                "--frames N";
        return false;
    }
    // A frame taller than the screen starts scaled down; the frame size stays.
    int shownW = frameW;
    int shownH = frameH;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    SDL_Rect usable;
    SDL_DisplayMode display;
    if (fillDisplay) {
        flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN;
        fullscreen_ = true;
        // If the display's mode cannot be read, the frame's own size is asked for instead.
        if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0) {
            shownW = display.w;
            shownH = display.h;
        }
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // The cap of 1 means the window is never larger than the frame. A 640x1280 frame on a
        // usable 1920x1080 gets min(1, 2.85, 0.776) and opens at 496x993. The lower bound of 1
        // guards against truncation to zero.
        float scale = std::min({1.0f, (static_cast<float>(usable.w) * 0.95f) / frameW,
                                (static_cast<float>(usable.h) * 0.92f) / frameH});
        shownW = std::max(1, static_cast<int>(frameW * scale));
        shownH = std::max(1, static_cast<int>(frameH * scale));
    }
    HostEngine::applySurfaceAttributes(surface);
    window_ = SDL_CreateWindow("Plinkzar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownW,
                               shownH, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 64, 64);
    bool accelerated = false;
    renderer_ = HostEngine::makeWindowRenderer(
        window_, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        accelerated, error);
    if (!renderer_) {
        return false;
    }
    int outputW = 0;
    int outputH = 0;
    // The output is counted in pixels, which on a high-DPI display can be more than the window
    // size asked for, so the frame takes its size from the renderer once that exists. This must
    // come before frame_ is made with that size.
    if (fillDisplay && SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) == 0 &&
        outputW > 0 && outputH > 0) {
        frameW_ = outputW;
        frameH_ = outputH;
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               frameW_, frameH_);
    if (!frame_) {
        error = std::string("cannot make the frame's texture: ") + SDL_GetError();
        return false;
    }
    // The first frame has no present before it to select the texture, so it is selected here.
    beginFrame();
    return true;
}

// Passes ownership of the renderer and window to the caller. The texture is destroyed first
// because it belongs to the renderer being given away.
void HostWindow::release(SDL_Renderer*& renderer, SDL_Window*& window) {
    if (frame_) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    renderer = renderer_;
    window = window_;
    renderer_ = nullptr;
    window_ = nullptr;
}

// Uses the window's size, not the renderer's output size as present does, because mouse events
// come in window units; the two differ on high-DPI displays.
HostWindow::Fit HostWindow::windowFit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return fitFrame(frameW_, frameH_, w, h);
}

// Returns false only for SDL_QUIT. mouseDown_ ties the mouse events together: it is set by a left
// press inside the frame, and without it moves and releases are ignored, so the handlers get no
// Move or Up without a Down.
bool HostWindow::handle(const SDL_Event& e, const Handlers& on) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            auto p = framePoint(windowFit(), frameW_, frameH_, static_cast<float>(e.button.x),
                                static_cast<float>(e.button.y), false);
            if (p) { // a press on a bar is no touch
                mouseDown_ = true;
                on.touch(TouchPhase::Down, *p);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) {
            on.touch(TouchPhase::Move,
                     *framePoint(windowFit(), frameW_, frameH_, static_cast<float>(e.motion.x),
                                 static_cast<float>(e.motion.y), true));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            on.touch(TouchPhase::Up,
                     *framePoint(windowFit(), frameW_, frameH_, static_cast<float>(e.button.x),
                                 static_cast<float>(e.button.y), true));
        }
        break;
    case SDL_KEYDOWN:
        // Held keys repeat their down event; only the first one counts, or holding F11 would keep
        // toggling.
        if (e.key.repeat == 0) {
            if (e.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (int code = shortcutCode(e.key.keysym.sym)) {
                on.key(code, true);
            }
        }
        break;
    case SDL_KEYUP:
        // Back is reported on release only: its press matches no shortcut above and so does
        // nothing.
        if (isBackKey(e.key.keysym.sym)) {
            on.key(Keys::kKeyBack, false);
        } else if (int code = shortcutCode(e.key.keysym.sym)) {
            on.key(code, false);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            on.background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximizing can happen without a minimize before it, so the foreground handler has to
        // cope with a call that no background call preceded.
        case SDL_WINDOWEVENT_MAXIMIZED:
            on.foreground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            on.focusLost();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

bool HostWindow::poll(const Handlers& handlers) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // handle stands on the left of && so that events queued after a quit are still delivered;
        // once false, open stays false.
        open = handle(e, handlers) && open;
    }
    return open;
}

void HostWindow::beginFrame() {
    SDL_SetRenderTarget(renderer_, frame_);
}

void HostWindow::present() {
    // The texture must be deselected first: while a target is set, SDL reports that target's size
    // as the output size, and the copy below would not reach the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Fit fit = fitFrame(frameW_, frameH_, w, h);
    SDL_SetRenderDrawColor(renderer_, kBar, kBar, kBar, 255);
    // Clears the whole window, which paints the bars the copy does not cover. The draw colour set
    // for this stays on the renderer afterwards.
    SDL_RenderClear(renderer_);
    const SDL_FRect to{fit.x, fit.y, static_cast<float>(frameW_) * fit.scale,
                       static_cast<float>(frameH_) * fit.scale};
    SDL_RenderCopyF(renderer_, frame_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    beginFrame();
}

// The flag flips first because the call reads the new state from it, and flips back if SDL
// refuses. The frame keeps its size; present and windowFit read the new window size on their next
// call.
void HostWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        fullscreen_ = !fullscreen_;
    }
}

} // namespace desktop
