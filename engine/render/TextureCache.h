// Loaded pictures by file name, so that each file is decoded once. A name
// once found answers from a table of names without resolving it again (and
// without building a string) while FileUtils' search paths stay the same.
//
// addImage loads synchronously; addImageAsync decodes on a worker thread and
// finishes on the main thread (the GPU upload and the callback run from the
// scheduler's main-thread queue). Where there are no threads (a browser
// build) the decode itself waits in that queue, so it lands a frame later. A
// file that cannot be found or decoded is logged once by name and yields
// null; callers draw nothing in its place. A file that did not decode is not
// tried again (until removeAllTextures): a damaged picture drawn by every
// tile would otherwise be decoded, and its decoder's complaint printed, every
// time.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a file (name resolved through FileUtils), loading it
    /// if needed; null when missing or unreadable. The cache keeps it.
    Texture2D* addImage(const std::string& filename);
    /// Loads in the background; callback (may be empty) gets the texture or
    /// null, on the main thread.
    void addImageAsync(const std::string& filename, std::function<void(Texture2D*)> callback);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeAllTextures();
    /// Waits for background loads (shutdown, tests).
    void waitForAsyncLoads();

private:
    std::string keyFor(const std::string& filename) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    // Names as asked for, to textures held in textures_; for FileUtils'
    // generation namesIn_.
    std::unordered_map<std::string, Texture2D*> byName_;
    uint64_t namesIn_ = 0;
    std::unordered_set<std::string> reportedMissing_;
    std::unordered_set<std::string> undecodable_; // full paths

    std::vector<std::thread> workers_;
};

} // namespace engine
