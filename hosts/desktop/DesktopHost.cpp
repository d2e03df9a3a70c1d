#include "DesktopHost.h"

#include "HostEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef PLINKZAR_ASSETS_DIR
#define PLINKZAR_ASSETS_DIR "assets"
#endif

namespace desktop {

namespace {
using TouchPhase = HostEngine::TouchPhase;
constexpr float kFrameTime = 1.0f / 60.0f;
} // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    engine::RenderTexture::waitForSaves(); // no picture half written at exit
    HostEngine::shutdown(renderer_, sdlRenderer_, surface_, window_);
}

bool DesktopHost::start(std::string& error) {
    if (!HostEngine::startServices(options_, PLINKZAR_ASSETS_DIR, "", error)) {
        return false;
    }
    if (!options_.inputFile.empty()) {
        std::ifstream in(options_.inputFile);
        if (!in) {
            error = "cannot read the input file " + options_.inputFile;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        if (!parseInputScript(text.str(), script_, why)) {
            error = options_.inputFile + ": " + why;
            return false;
        }
    }
    bool ok = options_.headless ? startHeadless(error) : startWindow(error);
    if (!ok) {
        return false;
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

bool DesktopHost::startWindow(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run with --headless --frames N where there is no display";
        return false;
    }
    // A frame taller than the screen is shown scaled down; the frame size
    // stays. A phone's window fills the display, whose size is the frame's.
    int shownW = options_.width;
    int shownH = options_.height;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect usable;
    SDL_DisplayMode display;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0) {
            shownW = display.w;
            shownH = display.h;
        }
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        float scale = std::min(
            {1.0f, (usable.w * 0.95f) / options_.width, (usable.h * 0.92f) / options_.height});
        shownW = std::max(1, static_cast<int>(options_.width * scale));
        shownH = std::max(1, static_cast<int>(options_.height * scale));
    }
    HostEngine::applySurfaceAttributes(surfaceAttributes_);
    window_ = SDL_CreateWindow("Plinkzar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownW,
                               shownH, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    bool accelerated = false;
    sdlRenderer_ = HostEngine::makeWindowRenderer(
        window_, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        accelerated, error);
    if (!sdlRenderer_) {
        return false;
    }
    int outputW = 0;
    int outputH = 0;
    if (options_.fullscreen && SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH) == 0 &&
        outputW > 0 && outputH > 0) {
        options_.width = outputW;
        options_.height = outputH;
    }
    SDL_RenderSetLogicalSize(sdlRenderer_, options_.width, options_.height);
    renderer_ =
        std::make_unique<engine::Renderer>(sdlRenderer_, static_cast<float>(options_.height));
    return true;
}

void DesktopHost::touch(TouchPhase phase, float x, float y) {
    if (engine::Application::getInstance().isInBackground()) {
        return; // an app in the background gets no touches
    }
    HostEngine::touch(phase, x, y);
}

void DesktopHost::applyCommand(const InputCommand& c) {
    float x = c.x * static_cast<float>(options_.width);
    float y = c.y * static_cast<float>(options_.height);
    auto& app = engine::Application::getInstance();
    switch (c.verb) {
    case InputCommand::Verb::Down:
        touch(TouchPhase::Down, x, y);
        break;
    case InputCommand::Verb::Move:
        touch(TouchPhase::Move, x, y);
        break;
    case InputCommand::Verb::Up:
        touch(TouchPhase::Up, x, y);
        break;
    case InputCommand::Verb::Back:
        backKey();
        break;
    case InputCommand::Verb::Background:
        app.didEnterBackground();
        break;
    case InputCommand::Verb::Foreground:
        app.willEnterForeground();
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

bool DesktopHost::pollWindowEvents() {
    SDL_Event e;
    auto& app = engine::Application::getInstance();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                touch(TouchPhase::Down, static_cast<float>(e.button.x),
                      static_cast<float>(options_.height - e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                touch(TouchPhase::Move, static_cast<float>(e.motion.x),
                      static_cast<float>(options_.height - e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                touch(TouchPhase::Up, static_cast<float>(e.button.x),
                      static_cast<float>(options_.height - e.button.y));
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                backKey();
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                app.didEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                app.willEnterForeground();
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void DesktopHost::backKey() {
    if (engine::Application::getInstance().isInBackground()) {
        return;
    }
    engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(
        engine::EventListenerKeyboard::kKeyBack);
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
    if (!app.didFinishLaunching()) {
        return 1;
    }
    const engine::Color4B clear{0, 0, 0, 255};
    int exitCode = 0;
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        engine::Trace::setFrame(frame);
        if (window_ && !pollWindowEvents()) {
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
        if (!window_) {
            // A picture being saved is written within its frame, so its
            // end comes on the same frame in every run.
            engine::RenderTexture::waitForSaves();
        }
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
                SDL_RenderPresent(sdlRenderer_);
                paceFrame();
            }
        }
    }
    director.reset();
    app.setDelegate(nullptr);
    return exitCode;
}

} // namespace desktop
