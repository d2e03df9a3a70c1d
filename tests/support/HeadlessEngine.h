// Test fixture: the engine with an offscreen software renderer of a given
// frame size, torn down between tests so that no scene, listener or action
// leaks from one test into the next.
#pragma once

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

namespace plinkzar_test {

class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        renderer_ = std::make_unique<engine::Renderer>(sdl_, static_cast<float>(height_));
        auto& d = engine::Director::getInstance();
        d.reset();
        d.setFrameSize(engine::Size(static_cast<float>(width_), static_cast<float>(height_)));
        d.setContentScaleFactor(1.0f);
        d.setRenderer(renderer_.get());
    }

    void TearDown() override {
        auto& d = engine::Director::getInstance();
        d.reset();
        d.getTextureCache().waitForAsyncLoads();
        d.getTextureCache().removeAllTextures();
        d.setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    /// Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        }
    }

    /// Draws the running scene and returns the pixel at (x, y), y up.
    SDL_Color pixelAt(int x, int y) {
        drawFrame();
        return pixel(x, y);
    }

    /// Draws the running scene once; pixel() then reads it.
    void drawFrame() {
        engine::Director::getInstance().drawScene({0, 0, 0, 255});
        SDL_RenderFlush(sdl_);
    }

    /// The pixel at (x, y), y up, of what is drawn so far.
    SDL_Color drawnPixelAt(int x, int y) {
        SDL_RenderFlush(sdl_);
        return pixel(x, y);
    }

    /// The pixel at (x, y), y up, of the last frame drawn.
    SDL_Color pixel(int x, int y) const {
        Uint32 p =
            static_cast<Uint32*>(surface_->pixels)[(height_ - 1 - y) * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    int width_ = 64;
    int height_ = 96;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

} // namespace plinkzar_test
