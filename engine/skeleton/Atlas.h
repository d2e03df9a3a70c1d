// A texture atlas in the usual atlas text format: one or more pages (picture
// files), each holding named rectangular regions.
//
//   fireball.png                 <- a page: its picture, beside the atlas
//   size: 256,256                <- page properties (size in pixels;
//   format: RGBA8888                format, filter and repeat are read
//   filter: Linear,Linear           and ignored)
//   repeat: none
//   flame                        <- a region of that page
//     rotate: false              <- true (or 90): stored turned 90° clockwise
//     xy: 2, 2                   <- top-left corner in the page, pixels
//     size: 64, 128              <- size as packed (before turning)
//     orig: 64, 128              <- size before whitespace was stripped
//     offset: 0, 0               <- packed part's bottom-left in the original
//     index: -1                  <- frame number of a sequence, -1 for none
//
// A blank line ends a page; the next line names a new page. The newer
// "bounds: x,y,w,h" and "offsets: x,y,origW,origH" lines are read as well.
//
// Page pictures are loaded through the Director's TextureCache on first use
// (the first draw), not while reading, so that reading works without a
// renderer and a missing picture costs nothing until something is drawn.
// Regions refer to their page by index; Atlas objects are shared (held by
// std::shared_ptr) between the skeleton data built over them, and a region
// pointer stays valid as long as its Atlas lives.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AtlasPage {
    std::string name;     // picture file name as written in the atlas
    std::string fullPath; // the picture's path: the atlas's folder + name
    int width = 0;        // pixels, from "size:" (0 when absent)
    int height = 0;
    bool operator==(const AtlasPage& o) const {
        return name == o.name && fullPath == o.fullPath && width == o.width && height == o.height;
    }
};

struct AtlasRegion {
    std::string name;
    int page = 0;              // index into Atlas::getPages()
    int x = 0, y = 0;          // top-left in the page, pixels
    int width = 0, height = 0; // packed size before turning
    int origWidth = 0, origHeight = 0;
    int offsetX = 0, offsetY = 0; // from the original's bottom-left
    bool rotate = false;
    int index = -1;
    bool operator==(const AtlasRegion&) const = default;
};

class Atlas {
public:
    /// Reads an atlas file (a name resolved through FileUtils, or a full
    /// path). On a missing or malformed file logs one line naming it and
    /// returns null.
    static std::shared_ptr<Atlas> createFromFile(const std::string& file);
    /// Parses atlas text; pages are looked for in `folder` (may be empty or
    /// end with '/'). `nameForLog` names the source in the one log line
    /// written on failure; returns null then.
    static std::shared_ptr<Atlas> createFromString(const std::string& text,
                                                   const std::string& folder,
                                                   const std::string& nameForLog);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    /// The region of that name (the lowest index of a sequence), or null.
    /// The pointer lives as long as this atlas.
    const AtlasRegion* findRegion(const std::string& name) const;

    /// The picture of a page, loaded on first call; null when it cannot be
    /// loaded (logged once by the TextureCache).
    Texture2D* getPageTexture(int page) const;
    /// The page's size in pixels: from the atlas, else from its picture.
    Size getPagePixelSize(int page) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    mutable std::vector<RefPtr<Texture2D>> textures_;
    mutable std::vector<bool> textureTried_;
};

} // namespace engine
