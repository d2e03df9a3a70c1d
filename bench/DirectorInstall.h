// Puts an SDL renderer to work for the engine in the benchmarks' frames:
// wraps it in the engine's Renderer and installs that in the Director with
// the frame size, and takes it out again. Taking it out resets the Director
// first, so that no scene outlives the renderer it draws with; a frame calls
// it before it destroys its SDL renderer.
#pragma once

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>

inline std::unique_ptr<engine::Renderer> installInDirector(SDL_Renderer* sdl, int width,
                                                           int height) {
    auto renderer = std::make_unique<engine::Renderer>(sdl, static_cast<float>(height));
    auto& d = engine::Director::getInstance();
    d.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    d.setRenderer(renderer.get());
    return renderer;
}

inline void uninstallFromDirector(std::unique_ptr<engine::Renderer>& renderer) {
    auto& d = engine::Director::getInstance();
    d.reset();
    d.getTextureCache().removeAllTextures();
    d.setRenderer(nullptr);
    renderer.reset();
}
