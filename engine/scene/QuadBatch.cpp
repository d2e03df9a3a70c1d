/*
 * Turns an array of plain quad values into renderer calls, in array order, preparing every quad
 * afresh at each draw. Quads name their picture by a slot number from addTexture, which draw
 * resolves through getTexture. Slots are only ever appended, so a number once handed out keeps its
 * meaning.
 */
#include "engine/scene/QuadBatch.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

QuadBatch* QuadBatch::create() {
    return createAndInit<QuadBatch>();
}

int QuadBatch::addTexture(Texture2D* texture) {
    if (!texture) {
        return kPlain;
    }
    // A linear search: fetch a picture's slot once and reuse it, rather than asking per quad.
    auto kept = std::find_if(textures_.begin(), textures_.end(),
                             [texture](const RefPtr<Texture2D>& t) { return t.get() == texture; });
    if (kept != textures_.end()) {
        return static_cast<int>(kept - textures_.begin());
    }
    textures_.emplace_back(texture);
    return static_cast<int>(textures_.size()) - 1;
}

Texture2D* QuadBatch::getTexture(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= textures_.size()) {
        return nullptr;
    }
    return textures_[static_cast<size_t>(slot)].get();
}

void QuadBatch::draw(Renderer& renderer, const AffineTransform& transform) {
    // A whole picture, top row first; a plain quad has no coordinates.
    static const Vec2 kPictureUvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    static const Vec2 kPlainUvs[4] = {};
    Renderer::QuadCommand command;
    for (const Quad& q : quads_) {
        const float w = q.size.width;
        const float h = q.size.height;
        // Written as !(w > 0) so that a NaN size is skipped too.
        if (q.opacity == 0 || !(w > 0) || !(h > 0)) {
            continue;
        }
        Texture2D* texture = getTexture(q.texture);
        // The anchor is half the unscaled size, which centres the quad: 10 by 4 at (100, 50) with
        // scale 2 spans x 90 to 110 and y 46 to 54.
        const AffineTransform t =
            transform * Node::makeNodeToParentTransform(q.position, Vec2(0.5f * w, 0.5f * h),
                                                        q.scaleX, q.scaleY, 0.0f);
        const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}),
                                 t.apply({w, h})};
        renderer.prepareQuad(texture, corners, texture ? kPictureUvs : kPlainUvs, command);
        renderer.drawQuad(texture, command, {q.color.r, q.color.g, q.color.b, q.opacity});
    }
}

} // namespace engine
