/*
 * Turns a wanted width or height into one uniform scale: a 200 point wide node asked for 50 gets
 * 0.25, and a null node is skipped.
 */
#include "toolkit/NodeFit.h"

#include "engine/scene/Node.h"

namespace plinkzar {

float fitScale(float target, float current) {
    return current > 0 ? target / current : 1.0f;
}

void scaleToWidth(engine::Node* node, float width) {
    if (node) {
        node->setScale(fitScale(width, node->getContentSize().width));
    }
}

void scaleToHeight(engine::Node* node, float height) {
    if (node) {
        node->setScale(fitScale(height, node->getContentSize().height));
    }
}

} // namespace plinkzar
