// A node's prepared quad (Renderer::QuadCommand) with what it was made from,
// shared by the sprite and the label: a node that did not move since the
// last frame draws with it at once.
//
// "Did not move" is one comparison of draw stamps when the node is drawn by
// the DrawList with its own draw transform (Node::getDrawStamp); handed any
// other transform (a render texture, a clip's subtree) the transform's bits
// are compared. A command is kept for the renderer that made it and its
// output height (one number: Renderer::getCommandKey), and the owner calls
// invalidate() whenever anything else the quad is made from changes
// (texture, rectangle, flips, text). An invalidated quad also forgets its
// stamp, so that the DrawList's check (fitsOwn) is two comparisons and
// nothing else.
#pragma once

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace engine {

struct PreparedQuad {
    /// The stamp of a quad not made with a node's own draw transform (no
    /// draw stamp is ever this).
    static constexpr uint64_t kNoStamp = ~uint64_t(0);

    // What a still node's draw reads comes first (one cache line with the
    // command's copy part).
    uint64_t stamp = kNoStamp; // the draw stamp it was made with
    uint64_t target = 0;       // the renderer's command key then, 0: none
    Renderer::QuadCommand command;
    AffineTransform transform;
    bool stale = true;

    /// Something the quad is made from (other than the transform) changed.
    void invalidate() {
        stale = true;
        stamp = kNoStamp;
    }
    /// Whether the command still draws node with its own draw transform
    /// into r.
    bool fitsOwn(const Node& node, const Renderer& r) const {
        return stamp == node.getDrawStamp() && target == r.getCommandKey();
    }
    /// Draws the command with texture and the node's colour if it still
    /// fits node's own draw transform in r (true), else draws nothing: the
    /// owner draws the long way. Drawing at opacity 0 is left to the owner.
    bool drawIfFits(const Node& node, Texture2D* texture, Renderer& r, const Color3B& color,
                    uint8_t opacity) const {
        if (!fitsOwn(node, r) || opacity == 0) {
            return false;
        }
        r.drawQuad(texture, command, color, opacity);
        return true;
    }
    /// Whether the command still draws node with transform t into r. With
    /// any transform but the node's own draw transform, sameOther() (what
    /// else the owner made the quad from) must hold too; the draw stamp of
    /// the node's own transform covers its geometry setters already.
    template <class SameOther>
    bool fits(const Node& node, const AffineTransform& t, const Renderer& r,
              SameOther sameOther) const {
        if (&t == &node.getDrawTransform()) {
            return fitsOwn(node, r);
        }
        return !stale && sameBits(t, transform) && sameOther() && target == r.getCommandKey();
    }
    bool fits(const Node& node, const AffineTransform& t, const Renderer& r) const {
        return fits(node, t, r, [] { return true; });
    }
    /// Records what a command just prepared for node, t and r was made from.
    void made(const Node& node, const AffineTransform& t, const Renderer& r) {
        transform = t;
        const bool own = &t == &node.getDrawTransform() && node.getDrawStamp() != 0;
        stamp = own ? node.getDrawStamp() : kNoStamp;
        target = r.getCommandKey();
        stale = false;
    }
};

} // namespace engine
