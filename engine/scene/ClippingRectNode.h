// Clips its children to a rectangle of its own space. The clip is applied as
// an axis-aligned rectangle on screen (the box of the transformed rectangle),
// which is exact for the unrotated use the game makes of it.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    /// Visited whole (it clips its subtree), not flattened for drawing.
    ClippingRectNode() { setVisitsOwnSubtree(); }

private:
    Rect region_;
    bool enabled_ = true;
};

} // namespace engine
