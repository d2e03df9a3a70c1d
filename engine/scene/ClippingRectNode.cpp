/*
 * Draws a subtree between a clip pushed on the Renderer and its matching pop, or plainly when
 * clipping is off.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Rect& region) {
    auto* n = new ClippingRectNode();
    n->init();
    n->region_ = region;
    n->autorelease();
    return n;
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!enabled_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // region_ is in this node's own space, so the clip needs the node's transform as well;
    // Node::visit applies that itself and takes the parent's.
    AffineTransform t = parentTransform * getNodeToParentTransform();
    renderer.pushClip(transformRect(region_, t));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

} // namespace engine
