/*
 * Draws nodes into an SDL target texture and writes its pixels to PNG files. Drawing runs as
 * beginWithClear, then visit calls, then end, with drawing_ marking the open stretch; a call out
 * of that order returns without effect. saveToFile copies the pixels at once, leaves the encoding
 * to the scheduler's background work and reports on the main thread. A count of writes in
 * progress, guarded by a mutex, lets waitForSaves block until they are done.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <mutex>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        log("RenderTexture: cannot create %dx%d (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    auto* rt = new RenderTexture();
    rt->width_ = width;
    rt->height_ = height;
    rt->texture_.reset(Texture2D::createWithSDLTexture(tex, width, height, 1.0f));
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    // Puts the previous target and output height back if the drawing was left open.
    if (drawing_) {
        end();
    }
}

void RenderTexture::beginWithClear(const Color4B& color) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || drawing_) {
        return;
    }
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    // Target and height are saved per object, so one texture can be filled between another's begin
    // and end, provided the inner one ends first.
    previousTarget_ = SDL_GetRenderTarget(sdl);
    previousHeight_ = renderer->getOutputHeight();
    SDL_SetRenderTarget(sdl, texture_->getSDLTexture());
    renderer->setOutputHeight(static_cast<float>(height_));
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    renderer->clear(color);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    drawing_ = true;
}

void RenderTexture::visit(Node* node) {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !drawing_ || !node) {
        return;
    }
    // The node is visited on its own and not from its parent, so the transform that would come
    // down the tree is worked out here.
    AffineTransform parent = node->getParent() ? node->getParent()->getNodeToWorldTransform()
                                               : AffineTransform::identity();
    node->visit(*renderer, parent);
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !drawing_) {
        return;
    }
    // Draw commands that SDL has batched must reach this texture before the target changes.
    SDL_RenderFlush(renderer->getSDLRenderer());
    SDL_SetRenderTarget(renderer->getSDLRenderer(), previousTarget_);
    renderer->setOutputHeight(previousHeight_);
    drawing_ = false;
}

std::string RenderTexture::fullPathForSave(const std::string& filename) {
    // With "shot.png" the file goes below the writable path; "/tmp/shot.png" is used as given.
    return (!filename.empty() && filename[0] == '/')
               ? filename
               : FileUtils::getInstance().getWritablePath() + filename;
}

namespace {

// The files being written by worker threads.
std::mutex g_savesMutex;
std::condition_variable g_savesDone;
int g_savesWriting = 0;

// Reports a save that could not start, on the main thread as a finished one.
void reportFailure(const RenderTexture::SaveCallback& callback, const std::string& path) {
    if (callback) {
        Director::getInstance().getScheduler().performInMainThread(
            [callback, path] { callback(false, path); });
    }
}

} // namespace

// True means only that the write was handed over; whether the file was written comes through the
// callback, which also runs, with false, for each early failure.
bool RenderTexture::saveToFile(const std::string& filename, SaveCallback callback) {
    std::string path = fullPathForSave(filename);
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer) {
        log("RenderTexture: no renderer to save %s", path.c_str());
        reportFailure(callback, path);
        return false;
    }
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        log("RenderTexture: no memory to save %s", path.c_str());
        reportFailure(callback, path);
        return false;
    }
    // SDL reads from the current target, so the texture takes its place for the read and the old
    // target returns even if that fails. The copy in surface lets the texture be drawn to again
    // while the PNG is written.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture_->getSDLTexture());
    int rc = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                  surface->pitch);
    SDL_SetRenderTarget(sdl, previous);
    if (rc != 0) {
        log("RenderTexture: cannot read pixels (%s)", SDL_GetError());
        SDL_FreeSurface(surface);
        reportFailure(callback, path);
        return false;
    }
    retain(); // until the callback ran
    {
        std::lock_guard<std::mutex> lock(g_savesMutex);
        // Counted before the job is queued, so waitForSaves cannot see zero in between and the
        // worker cannot decrement first.
        ++g_savesWriting;
    }
    Director::getInstance().getScheduler().performInBackground([this, surface, path, callback] {
        bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        Director::getInstance().getScheduler().performInMainThread([this, ok, path, callback] {
            if (callback) {
                callback(ok, path);
            }
            // Matches the retain in saveToFile; if it is the last reference, the texture is
            // destroyed on the main thread and not on a worker.
            release();
        });
        // The count drops after the callback is queued, so when waitForSaves returns the callbacks
        // may still be waiting to run.
        std::lock_guard<std::mutex> lock(g_savesMutex);
        --g_savesWriting;
        g_savesDone.notify_all();
    });
    return true;
}

void RenderTexture::waitForSaves() {
    if constexpr (!Scheduler::hasWorkerThreads()) {
        return; // the writes run in the main thread's queue: nothing to wait for
    }
    std::unique_lock<std::mutex> lock(g_savesMutex);
    // The count is tested under the lock before sleeping and after each wake-up, so with no writes
    // in progress this returns at once.
    g_savesDone.wait(lock, [] { return g_savesWriting == 0; });
}

} // namespace engine
