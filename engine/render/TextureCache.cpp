/*
 * Turns file names into shared textures, stored by resolved full path so that two names for one
 * file give one texture; a table of names in front saves the resolving. A background load only
 * decodes on its worker: the second lookup, the upload and the insertion run from the scheduler's
 * main-thread queue. The maps have no lock, so callers must stay on the main thread too.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/Scheduler.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

TextureCache::~TextureCache() {
    // A std::thread destroyed while still joinable ends the program, and the workers hold a
    // pointer to this object.
    waitForAsyncLoads();
}

std::string TextureCache::keyFor(const std::string& filename) const {
    return FileUtils::getInstance().fullPathForFilename(filename);
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = textures_.find(keyFor(filename));
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const uint64_t generation = FileUtils::getInstance().getGeneration();
    // New search paths may lead a name to another file, so the names are forgotten; textures_
    // stays valid, being keyed by full path.
    if (generation != namesIn_) {
        byName_.clear();
        namesIn_ = generation;
    }
    if (auto named = byName_.find(filename); named != byName_.end()) {
        return named->second;
    }
    std::string path = keyFor(filename);
    if (path.empty()) {
        if (reportedMissing_.insert(filename).second) {
            log("missing asset: %s", filename.c_str());
        }
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        byName_[filename] = it->second.get();
        return it->second.get();
    }
    if (undecodable_.count(path) != 0) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        undecodable_.insert(path);
        if (reportedMissing_.insert(filename).second) {
            log("unreadable asset: %s (%s)", filename.c_str(), IMG_GetError());
        }
        return nullptr;
    }
    Texture2D* tex =
        Texture2D::createWithSurface(surface, Director::getInstance().getContentScaleFactor());
    SDL_FreeSurface(surface);
    if (tex) {
        tex->setPath(path);
        textures_[path] = tex;
        byName_[filename] = tex;
    }
    return tex;
}

void TextureCache::addImageAsync(const std::string& filename,
                                 std::function<void(Texture2D*)> callback) {
    std::string path = keyFor(filename);
    // The outcome is already known here, so no decode is started, yet the callback still goes
    // through the queue as for a real load.
    if (path.empty() || textures_.count(path) || undecodable_.count(path)) {
        Texture2D* tex = addImage(filename); // logs a missing file, or hits the cache
        if (callback) {
            Director::getInstance().getScheduler().performInMainThread(
                [callback, tex] { callback(tex); });
        }
        return;
    }
    auto decode = [this, path, filename, callback] {
        SDL_Surface* surface = IMG_Load(path.c_str());
        Director::getInstance().getScheduler().performInMainThread([=, this] {
            Texture2D* tex = nullptr;
            // Looked up again because two requests for one file may both start decoding before
            // either lands: the first stores its texture, the second takes that one and its own
            // surface is just freed.
            auto it = textures_.find(path);
            if (it != textures_.end()) {
                tex = it->second.get();
            } else if (surface) {
                tex = Texture2D::createWithSurface(surface,
                                                   Director::getInstance().getContentScaleFactor());
                if (tex) {
                    tex->setPath(path);
                    textures_[path] = tex;
                }
            } else if (undecodable_.insert(path).second &&
                       reportedMissing_.insert(filename).second) {
                log("unreadable asset: %s", filename.c_str());
            }
            if (surface) {
                SDL_FreeSurface(surface);
            }
            if (callback) {
                callback(tex);
            }
        });
    };
    if constexpr (Scheduler::hasWorkerThreads()) {
        workers_.emplace_back(std::move(decode));
    } else {
        Director::getInstance().getScheduler().performInBackground(std::move(decode));
    }
}

void TextureCache::waitForAsyncLoads() {
    // Joining ends the decoding only; uploads and callbacks still in the queue wait for the
    // scheduler to run them.
    for (std::thread& t : workers_) {
        if (t.joinable()) {
            t.join();
        }
    }
    workers_.clear();
}

void TextureCache::removeAllTextures() {
    // byName_ holds plain pointers kept alive by textures_, so the two are emptied together.
    // reportedMissing_ stays, so a name that fails again is not logged twice.
    byName_.clear();
    textures_.clear();
    undecodable_.clear();
}

} // namespace engine
