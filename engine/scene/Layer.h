// A full-screen node: sized to the visible area, its origin at the bottom-left
// corner (anchor (0, 0)). Overlays and the playing field derive from it.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Layer() = default;

protected:
};

/// A layer filled with one colour (its colour and opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    LayerColor() = default;

protected:
};

} // namespace engine
