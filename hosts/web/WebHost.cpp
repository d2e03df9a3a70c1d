#include "WebHost.h"

#include "HostEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kFrameMs = 1000.0 / 60.0;
// A display a little faster than 60 Hz must not skip a frame now and then.
constexpr double kEarlyMs = 2.0;
// After a long stall (a hidden tab) at most this many frames catch up.
constexpr int kMaxCatchUp = 4;
using Phase = desktop::HostEngine::TouchPhase;

web::WebHost* g_host = nullptr;

// clang-format off
EM_JS(void, plinkzar_trace_line, (const char* line), {
    if (Module.plinkzar) Module.plinkzar.traceLine(UTF8ToString(line));
});
EM_JS(void, plinkzar_frame_drawn, (double frame, double ms, int accelerated), {
    if (Module.plinkzar) Module.plinkzar.frameDrawn(frame, ms, accelerated !== 0);
});
EM_JS(void, plinkzar_ended, (), {
    if (Module.plinkzar) Module.plinkzar.ended();
});
// clang-format on

void traceToPage(const std::string& line) {
    plinkzar_trace_line(line.c_str());
}

void animationFrameCallback(void* host) {
    static_cast<web::WebHost*>(host)->animationFrame();
}

EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<web::WebHost*>(host)->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plinkzar_back() {
    if (g_host != nullptr && g_host->isRunning()) {
        g_host->queueBack();
    }
}

// The page changes the fast-forward while the game runs (tests slow down
// for what must be seen or pressed in time).
extern "C" EMSCRIPTEN_KEEPALIVE void plinkzar_set_speed(int speed) {
    if (g_host != nullptr) {
        g_host->setSpeed(speed);
    }
}

namespace web {

WebHost* WebHost::get() {
    return g_host;
}

WebHost::WebHost(desktop::HostOptions options, PageOptions page)
    : options_(std::move(options)), page_(page) {
    setSpeed(page_.speed);
    g_host = this;
}

WebHost::~WebHost() {
    if (running_) {
        emscripten_cancel_main_loop();
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    engine::Trace::setObserver(nullptr);
    SDL_Surface* noSurface = nullptr;
    desktop::HostEngine::shutdown(renderer_, sdlRenderer_, noSurface, window_);
    g_host = nullptr;
}

bool WebHost::start(std::string& error) {
    if (!desktop::HostEngine::startServices(options_, kAssetsDir, kDataDir, error)) {
        return false;
    }
    if (!options_.tracePath.empty()) {
        // The page keeps the lines too (the tests read them there).
        engine::Trace::setObserver(traceToPage);
    }
    // Touches are handled as fingers; no mouse events made from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start the canvas: ") + SDL_GetError();
        return false;
    }
    desktop::HostEngine::applySurfaceAttributes(surfaceAttributes_);
    window_ = SDL_CreateWindow("Plinkzar", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               options_.width, options_.height, SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("cannot make the canvas: ") + SDL_GetError();
        return false;
    }
    // WebGL where the browser has it; SDL's software renderer (drawn into
    // a 2D canvas) where it has not, which draws the same frames.
    unsigned flags =
        page_.softwareOnly ? 0u : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    sdlRenderer_ = desktop::HostEngine::makeWindowRenderer(window_, flags, accelerated_, error);
    if (!sdlRenderer_) {
        return false;
    }
    renderer_ =
        std::make_unique<engine::Renderer>(sdlRenderer_, static_cast<float>(options_.height));
    desktop::HostEngine::attachView(options_, renderer_.get(), false);
    // Making the WebGL renderer hides and shows the canvas's window once;
    // that is no trip to the background. The page's own visibility is.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, visibilityCallback);
    return true;
}

bool WebHost::run(engine::ApplicationDelegate& delegate) {
    auto& app = engine::Application::getInstance();
    app.setDelegate(&delegate);
    engine::Trace::setFrame(0);
    if (!app.didFinishLaunching()) {
        return false;
    }
    lastTime_ = emscripten_get_now();
    owed_ = kFrameMs; // the first animation frame runs a game frame
    running_ = true;
    emscripten_set_main_loop_arg(animationFrameCallback, this, 0, 0);
    return true;
}

void WebHost::setSpeed(int speed) {
    page_.speed = std::clamp(speed, 1, kMaxSpeed);
}

void WebHost::finish() {
    emscripten_cancel_main_loop();
    running_ = false;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    engine::Director::getInstance().reset();
    engine::Application::getInstance().setDelegate(nullptr);
    if (endHook_) {
        endHook_();
    }
    engine::Trace::setObserver(nullptr);
    SDL_Surface* noSurface = nullptr;
    desktop::HostEngine::shutdown(renderer_, sdlRenderer_, noSurface, window_);
    plinkzar_ended();
}

void WebHost::touch(desktop::HostEngine::TouchPhase phase, float x, float y) {
    if (engine::Application::getInstance().isInBackground()) {
        return; // an app in the background gets no touches
    }
    // SDL's y runs down the canvas; the engine's up.
    desktop::HostEngine::touch(phase, x, static_cast<float>(options_.height) - y);
}

void WebHost::visibilityChanged(bool hidden) {
    auto& app = engine::Application::getInstance();
    if (!running_ || hidden == app.isInBackground()) {
        return;
    }
    if (hidden) {
        app.didEnterBackground();
    } else {
        app.willEnterForeground();
        lastTime_ = emscripten_get_now(); // no catching up on the time away
        owed_ = 0;
    }
}

void WebHost::handleEvent(const SDL_Event& e) {
    const float w = static_cast<float>(options_.width);
    const float h = static_cast<float>(options_.height);
    switch (e.type) {
    case SDL_FINGERDOWN:
        if (finger_ < 0 && !mouseDown_) {
            finger_ = static_cast<int64_t>(e.tfinger.fingerId);
            touch(Phase::Down, e.tfinger.x * w, e.tfinger.y * h);
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_ == static_cast<int64_t>(e.tfinger.fingerId)) {
            touch(Phase::Move, e.tfinger.x * w, e.tfinger.y * h);
        }
        break;
    case SDL_FINGERUP:
        if (finger_ == static_cast<int64_t>(e.tfinger.fingerId)) {
            finger_ = -1;
            touch(Phase::Up, e.tfinger.x * w, e.tfinger.y * h);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            finger_ < 0) {
            mouseDown_ = true;
            touch(Phase::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            touch(Phase::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
            mouseDown_ = false;
            touch(Phase::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK) {
            backQueued_ = true;
        }
        break;
    default:
        break;
    }
}

void WebHost::runGameFrame() {
    auto& director = engine::Director::getInstance();
    engine::Trace::setFrame(frame_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleEvent(e);
    }
    if (backQueued_) {
        backQueued_ = false;
        if (!engine::Application::getInstance().isInBackground()) {
            engine::Trace::event("key_released", {{"key", "back"}});
            director.getEventDispatcher().dispatchKeyReleased(
                engine::EventListenerKeyboard::kKeyBack);
        }
    }
    if (frameHook_) {
        frameHook_(frame_);
    }
    director.mainLoop(kFrameTime);
    ++frame_;
}

void WebHost::animationFrame() {
    auto& director = engine::Director::getInstance();
    double now = emscripten_get_now();
    owed_ += now - lastTime_;
    lastTime_ = now;
    if (owed_ < kFrameMs - kEarlyMs) {
        return; // a display faster than 60 Hz: this one is skipped
    }
    int steps = 0;
    double started = emscripten_get_now();
    bool last = false;
    while (owed_ >= kFrameMs - kEarlyMs && steps < kMaxCatchUp && !last && !director.isEnding()) {
        for (int i = 0; i < page_.speed && !last && !director.isEnding(); ++i) {
            runGameFrame();
            last = options_.frames > 0 && frame_ >= options_.frames;
        }
        owed_ -= kFrameMs;
        ++steps;
    }
    owed_ = std::clamp(owed_, -kEarlyMs, kFrameMs);
    if (director.isEnding()) {
        finish();
        return;
    }
    if (!director.isAnimating()) {
        return; // in the background: nothing is drawn
    }
    director.drawScene(engine::Color4B{0, 0, 0, 255});
    SDL_RenderPresent(sdlRenderer_);
    ++drawn_;
    plinkzar_frame_drawn(static_cast<double>(frame_), emscripten_get_now() - started,
                         accelerated_ ? 1 : 0);
    if (last) {
        emscripten_cancel_main_loop(); // the last frame stays on the canvas
        running_ = false;
    }
}

} // namespace web
