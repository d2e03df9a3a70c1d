#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Rect& region) {
    auto* n = new ClippingRectNode();
    n->init();
    n->region_ = region;
    n->autorelease();
    return n;
}

Rect worldBoundsOf(const Rect& r, const AffineTransform& t) {
    Vec2 c[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                 t.apply({r.minX(), r.maxY()}), t.apply({r.maxX(), r.maxY()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!enabled_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform t = parentTransform * getNodeToParentTransform();
    renderer.pushClip(worldBoundsOf(region_, t));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

} // namespace engine
