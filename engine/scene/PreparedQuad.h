// A node's prepared quad (Renderer::QuadCommand) with what it was made from,
// shared by the sprite and the label: a node that did not move since the
// last frame draws with it at once.
//
// "Did not move" is one comparison of draw stamps when the node is drawn by
// the DrawList with its own draw transform (Node::getDrawStamp); handed any
// other transform (a render texture, a clip's subtree) the transform's bits
// are compared. A command is kept for the renderer that made it and its
// output height, and `stale` is set by the owner whenever anything else the
// quad is made from changes (texture, rectangle, flips, text).
#pragma once

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace engine {

struct PreparedQuad {
    Renderer::QuadCommand command;
    AffineTransform transform;
    uint64_t stamp = 0; // the draw stamp it was made with, 0: none
    uint64_t renderer = 0;
    float outputHeight = 0;
    bool stale = true;

    /// Whether the command still draws node with transform t into r. With
    /// any transform but the node's own draw transform, sameOther() (what
    /// else the owner made the quad from) must hold too; the draw stamp of
    /// the node's own transform covers its geometry setters already.
    template <class SameOther>
    bool fits(const Node& node, const AffineTransform& t, const Renderer& r,
              SameOther sameOther) const {
        const bool sameGeometry = &t == &node.getDrawTransform()
                                      ? stamp == node.getDrawStamp()
                                      : sameBits(t, transform) && sameOther();
        return !stale && sameGeometry && r.getId() == renderer &&
               r.getOutputHeight() == outputHeight;
    }
    bool fits(const Node& node, const AffineTransform& t, const Renderer& r) const {
        return fits(node, t, r, [] { return true; });
    }
    /// Records what a command just prepared for node, t and r was made from.
    void made(const Node& node, const AffineTransform& t, const Renderer& r) {
        transform = t;
        stamp = &t == &node.getDrawTransform() ? node.getDrawStamp() : 0;
        renderer = r.getId();
        outputHeight = r.getOutputHeight();
        stale = false;
    }
};

} // namespace engine
