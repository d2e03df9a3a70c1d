// An offscreen frame for the drawing benchmarks: SDL's software renderer over
// a surface of the given size in pixels, wrapped in the engine's Renderer and
// installed in the Director (frame size and renderer) for as long as it
// lives. The destructor resets the Director first, so that no scene outlives
// the renderer it draws with.
#pragma once

#include "DirectorInstall.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

struct OffscreenFrame {
    OffscreenFrame(int width, int height) {
        SDL_Init(0);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        renderer = installInDirector(sdl, width, height);
    }
    ~OffscreenFrame() {
        uninstallFromDirector(renderer);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};
