/*
 * Holds the steps around a host's frame, all working on the engine's singletons and SDL's global
 * state. A host calls startServices first, makes its window and renderer, passes the engine's
 * renderer to attachView, and then sends touches. shutdown undoes all of it at the end, SDL
 * included.
 */
#include "HostEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace desktop {

bool HostEngine::startServices(const HostOptions& options, const std::string& defaultAssets,
                               const std::string& defaultData, std::string& error) {
    auto& files = engine::FileUtils::getInstance();
    files.setPackagedAssets(options.packagedAssets);
    if (options.packagedAssets) {
        files.setResourceRoot(options.assetsDir); // a folder of the app package, "" its root
    } else {
        files.setResourceRoot(options.assetsDir.empty() ? defaultAssets : options.assetsDir);
    }
    // With neither folder given, the writable path is left as the engine has it.
    const std::string& data = options.dataDir.empty() ? defaultData : options.dataDir;
    if (!data.empty()) {
        files.setWritablePath(data);
    }
    // The test is whether a seed was given, not its value, so a seed of 0 still gives a repeatable
    // run.
    if (options.seed) {
        engine::Random::getInstance().seed(*options.seed);
    } else {
        engine::Random::getInstance().seedFromClock();
    }
    // An empty path means no trace was asked for and is not an error.
    if (!options.tracePath.empty() && !engine::Trace::open(options.tracePath)) {
        error = "cannot write the trace file " + options.tracePath;
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    return true;
}

void HostEngine::applySurfaceAttributes(const engine::SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

SDL_Renderer* HostEngine::makeWindowRenderer(SDL_Window* window, unsigned acceleratedFlags,
                                             bool& accelerated, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (acceleratedFlags != 0) {
        renderer = SDL_CreateRenderer(window, -1, acceleratedFlags);
    }
    // Settled before the fallback below fills renderer, or a software renderer would be reported
    // as accelerated too.
    accelerated = renderer != nullptr;
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first texture
    // is made on the renderer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return renderer;
}

void HostEngine::attachView(const HostOptions& options, engine::Renderer* renderer, bool silent) {
    engine::AudioEngine::getInstance().init(silent);
    auto& director = engine::Director::getInstance();
    director.setFrameSize(
        engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director.setRenderer(renderer);
}

// The finger id is 0 for each phase, so the dispatcher sees one continuous touch from Down through
// Move to Up.
void HostEngine::touch(TouchPhase phase, float x, float y) {
    auto& input = engine::Director::getInstance().getEventDispatcher();
    engine::Vec2 p(x, y);
    if (phase == TouchPhase::Down) {
        input.dispatchTouchBegan(0, p);
    } else if (phase == TouchPhase::Move) {
        input.dispatchTouchMoved(0, p);
    } else {
        input.dispatchTouchEnded(0, p);
    }
}

// The order matters. Scenes go first because they use textures, and loads still under way are
// waited for before the cache is emptied. The Director lets go of the engine's renderer before
// that is destroyed, so it is not left with a dangling pointer. The SDL renderer goes before the
// surface or window it draws on, and SDL_Quit comes after everything that relies on SDL. The
// references are nulled, so the caller cannot free them again.
void HostEngine::shutdown(std::unique_ptr<engine::Renderer>& renderer, SDL_Renderer*& sdlRenderer,
                          SDL_Surface*& surface, SDL_Window*& window) {
    auto& director = engine::Director::getInstance();
    director.reset();
    director.getTextureCache().waitForAsyncLoads();
    director.getTextureCache().removeAllTextures();
    director.setRenderer(nullptr);
    renderer.reset();
    if (sdlRenderer) {
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
    if (surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    engine::AudioEngine::getInstance().shutdown();
    engine::Trace::close();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

} // namespace desktop
