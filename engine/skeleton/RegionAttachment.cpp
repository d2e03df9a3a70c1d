#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

namespace engine {

void RegionAttachment::bindRegion(const AtlasRegion* atlasRegion, Size pageSize) {
    region = atlasRegion;
    for (int i = 0; i < 4; ++i) {
        corners[i] = {};
        uvs[i] = {};
    }
    if (!region || pageSize.width <= 0 || pageSize.height <= 0 || region->origWidth <= 0 ||
        region->origHeight <= 0) {
        region = nullptr;
        return;
    }
    // The packed part of the picture within the attachment's rectangle: the
    // original picture spans width × height, the stripped part is smaller.
    float unitX = width / region->origWidth;
    float unitY = height / region->origHeight;
    float left = -width * 0.5f + region->offsetX * unitX;
    float bottom = -height * 0.5f + region->offsetY * unitY;
    float right = left + region->width * unitX;
    float top = bottom + region->height * unitY;
    Vec2 local[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};

    float radians = rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    for (int i = 0; i < 4; ++i) {
        float lx = local[i].x * scaleX;
        float ly = local[i].y * scaleY;
        corners[i] = {x + lx * cs - ly * sn, y + lx * sn + ly * cs};
    }

    float u0 = region->x / pageSize.width;
    float v0 = region->y / pageSize.height;
    if (!region->rotate) {
        float u1 = (region->x + region->width) / pageSize.width;
        float v1 = (region->y + region->height) / pageSize.height;
        uvs[0] = {u0, v1};
        uvs[1] = {u1, v1};
        uvs[2] = {u0, v0};
        uvs[3] = {u1, v0};
    } else {
        // Packed turned 90° clockwise: the picture's top-left lies at the
        // packed rectangle's top-right, its bottom-left at the top-left.
        float u1 = (region->x + region->height) / pageSize.width;
        float v1 = (region->y + region->width) / pageSize.height;
        uvs[0] = {u0, v0}; // bottom-left
        uvs[1] = {u0, v1}; // bottom-right
        uvs[2] = {u1, v0}; // top-left
        uvs[3] = {u1, v1}; // top-right
    }
}

} // namespace engine
