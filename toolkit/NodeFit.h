// Sizing a node by one of its sides: the screens give most widgets a width
// (or a height) as a fraction of the screen and let the picture keep its
// proportions.
//
// A node without an extent (a picture that could not be loaded) keeps scale
// 1 rather than being scaled to infinity, so that it and its children stay
// where they belong.
#pragma once

namespace engine {
class Node;
}

namespace plinkzar {

/// The uniform scale that makes an extent of `current` points `target`
/// points long; 1 when current is not positive.
float fitScale(float target, float current);

/// Scales node uniformly so that its content is width points wide.
void scaleToWidth(engine::Node* node, float width);
/// Scales node uniformly so that its content is height points high.
void scaleToHeight(engine::Node* node, float height);

} // namespace plinkzar
