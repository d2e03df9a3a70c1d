// A region attachment: a rectangle of an atlas region, placed in its bone's
// space. Its centre is at (x, y), it is turned by `rotation` degrees
// (counter-clockwise, as in the skeleton's y-up space), scaled, and spans
// width × height skeleton units: the region's original (unstripped) size.
//
// Once a region is bound (bindRegion), the four corners and their texture
// coordinates are precomputed, taking the atlas's whitespace stripping and
// 90° packing into account, so that drawing is one transform per corner.
// `region` points into the Atlas that the skeleton data holds; it stays
// valid as long as that data lives.
#pragma once

#include "engine/core/Types.h"
#include "engine/skeleton/Atlas.h"

#include <string>

namespace engine {

struct RegionAttachment {
    std::string name; // key in its slot's skin entries
    std::string path; // atlas region name (the name when not given)
    float x = 0, y = 0;
    float rotation = 0; // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color4B color;

    // Bound at read time; not part of the stored form.
    const AtlasRegion* region = nullptr;
    /// Corners in bone space: bottom-left, bottom-right, top-left, top-right.
    Vec2 corners[4];
    /// Texture coordinates (0..1, v down) of the same corners.
    Vec2 uvs[4];

    /// Binds the region (may be null: the attachment then draws nothing) and
    /// precomputes corners and texture coordinates. pageSize is the region's
    /// page size in pixels.
    void bindRegion(const AtlasRegion* atlasRegion, Size pageSize);

    /// Equality of the stored fields and of the bound region.
    bool operator==(const RegionAttachment& o) const {
        return name == o.name && path == o.path && x == o.x && y == o.y && rotation == o.rotation &&
               scaleX == o.scaleX && scaleY == o.scaleY && width == o.width && height == o.height &&
               color == o.color && region == o.region;
    }
};

} // namespace engine
