/*
 * Sizes a node to the director's visible area and, for the coloured kind, fills its content box
 * with one untextured quad placed by the transform that draw is given.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    Node::setAnchorPoint({0, 0});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Layer::init has just set the visible size, so the caller's size must be set after it to
    // hold.
    setContentSize(Size(width, height));
    // The alpha goes into the node's opacity, so a later change of opacity fades the fill.
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t) {
    if (opacity_ == 0) {
        return;
    }
    float w = contentSize_.width;
    float h = contentSize_.height;
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    Vec2 uvs[4];
    renderer.drawQuad(nullptr, corners, uvs, {color_.r, color_.g, color_.b, opacity_});
}

} // namespace engine
