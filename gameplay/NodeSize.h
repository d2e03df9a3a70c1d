// Sizes of nodes as they show on screen, and sizing a picture to a width:
// most things on the field are sized by width with a uniform scale. A node
// without content (a picture that failed to load) keeps its scale, so a
// missing picture never turns into an infinite scale.
#pragma once

#include "engine/scene/Node.h"

namespace plinkzar {

/// The node's width as shown: content width times its horizontal scale.
inline float getOnScreenWidth(const engine::Node& node) {
    return node.getContentSize().width * node.getScaleX();
}
/// The node's height as shown: content height times its vertical scale.
inline float getOnScreenHeight(const engine::Node& node) {
    return node.getContentSize().height * node.getScaleY();
}
/// Scales the node uniformly so that it shows width points wide.
inline void scaleToWidth(engine::Node& node, float width) {
    const float own = node.getContentSize().width;
    if (own > 0) {
        node.setScale(width / own);
    }
}

} // namespace plinkzar
