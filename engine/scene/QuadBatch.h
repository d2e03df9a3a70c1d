// Many small unrotated quads drawn by one node from a flat array, in the
// array's order: pictures (a whole texture) or plain rectangles of a colour,
// each centred on its position and scaled per axis, as a sprite anchored at
// its middle would be. For what would otherwise be hundreds of short-lived
// sprites (the particles of a burst): no node, no tree insertion or removal
// and no virtual setter per quad; whoever owns the quads writes their
// fields in place and the batch draws them as they are at the next draw.
//
// Each quad comes out exactly as a Sprite of the same picture, size,
// position, scale, colour and opacity would as a child of the batch (or, the
// batch left at its parent's origin unscaled, as a child of the parent):
// the same transform (Node::makeNodeToParentTransform), corners and
// renderer calls, so swapping sprites for a batch changes no pixel. A quad
// of opacity 0 or of no size draws nothing. The batch node's own colour and
// opacity do not apply to its quads (nothing cascades).
//
// Ownership: the quads are values in the batch. Pictures are kept in the
// batch's texture slots (addTexture retains each), so a quad refers to its
// picture by slot and no texture it draws can go away under it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class QuadBatch : public Node {
public:
    /// The texture slot of a plain rectangle of the quad's colour.
    static constexpr int kPlain = -1;

    struct Quad {
        Vec2 position; // of the centre, in the batch's space (points)
        Size size;     // before scaling, in points: a picture's content size
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        Color3B color = Color3B::white();
        uint8_t opacity = 255;
        int texture = kPlain; // a slot from addTexture, or kPlain
    };

    static QuadBatch* create();

    /// Keeps texture for the quads and returns its slot (the same slot for
    /// a texture kept already); kPlain for null.
    int addTexture(Texture2D* texture);
    /// The texture of a slot, or null (kPlain, or no such slot).
    Texture2D* getTexture(int slot) const;

    /// The quads, drawn first to last; change them freely between draws.
    std::vector<Quad>& getQuads() { return quads_; }
    const std::vector<Quad>& getQuads() const { return quads_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

public:
    /// Prefer the factory; the constructor leaves the object uninitialised.
    QuadBatch() = default;

private:
    std::vector<Quad> quads_;
    std::vector<RefPtr<Texture2D>> textures_;
};

} // namespace engine
