// An offscreen frame whose renderer batches: SDL's software renderer on a
// hidden window of SDL's dummy video driver, made through SDL_CreateRenderer
// with render batching on, so that draw calls only queue commands and the
// rasteriser runs at SDL_RenderFlush. That splits a frame's drawing into
// the CPU time spent before the flush (the engine's traversal and command
// building, SDL's queueing) and the rasteriser's. Installed in the Director
// (frame size and renderer) for as long as it lives; the destructor resets
// the Director first, so that no scene outlives the renderer it draws with.
#pragma once

#include "DirectorInstall.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

struct BatchedFrame {
    BatchedFrame(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (sdl) {
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }
        renderer = installInDirector(sdl, width, height);
    }
    ~BatchedFrame() {
        uninstallFromDirector(renderer);
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
    BatchedFrame(const BatchedFrame&) = delete;
    BatchedFrame& operator=(const BatchedFrame&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};
