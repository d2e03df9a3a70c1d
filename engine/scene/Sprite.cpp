/*
 * Draws one picture, or a plain rectangle, from a quad that is kept between frames. Changing the
 * texture or its rectangle invalidates that quad, and a new rectangle also sets the content size.
 * draw reuses the quad while it fits and otherwise has prepareQuad rebuild it. A file that fails
 * to load marks the sprite missing, and draw then skips it until a texture is set.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite();
    // The result can be ignored: initWithFile returns true even when the file fails to load, so
    // callers get a sprite and not null.
    s->initWithFile(filename);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    Node::init();
    // The qualified call bypasses a subclass's override of the setter during init.
    Node::setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    init();
    Texture2D* tex = Director::getInstance().getTextureCache().addImage(filename);
    if (!tex) {
        missing_ = true;
        return true; // a valid, empty sprite: the game goes on
    }
    return initWithTexture(tex);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        // Without a texture the sprite draws as a plain rectangle of its colour, once it has a
        // size with area.
        return init();
    }
    Size s = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    init();
    texture_.reset(texture);
    missing_ = false;
    quad_.invalidate();
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* tex = Director::getInstance().getTextureCache().addImage(filename);
    if (!tex) {
        texture_.reset();
        missing_ = true;
        setTextureRect(Rect());
        return;
    }
    setTexture(tex);
}

void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    missing_ = false;
    quad_.invalidate();
    // With null the old rectangle and size stay, so the sprite becomes a plain rectangle of that
    // size.
    if (texture) {
        Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    quad_.invalidate();
    // To stretch the picture, set another content size after this call: corners come from the
    // content size, texture coordinates from the rectangle.
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (missing_ || opacity_ == 0) {
        return;
    }
    // Handed another transform than its own draw transform, the size is
    // compared too.
    if (!quad_.fits(*this, t, renderer, [this] { return contentSize_ == quadSize_; })) {
        if (!prepareQuad(renderer, t)) {
            return;
        }
    }
    // Colour and opacity are passed at each draw, so changing them needs no new quad.
    renderer.drawQuad(texture_.get(), quad_.command, color_, opacity_);
}

bool Sprite::prepareQuad(Renderer& renderer, const AffineTransform& t) {
    // A quad is prepared for a size with area only, so a prepared one of
    // this very size needs no check of it.
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    if (w <= 0 || h <= 0) {
        return false;
    }
    Texture2D* tex = texture_.get();
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    Vec2 uvs[4];
    if (tex) {
        Size ts = tex->getContentSize();
        // A rectangle 32 wide at x 64 in a texture 256 wide gives u from 0.25 to 0.375.
        float u0 = textureRect_.minX() / ts.width;
        float u1 = textureRect_.maxX() / ts.width;
        // Texture rows run top-down; the rect's origin is its top-left.
        float v0 = textureRect_.minY() / ts.height;
        float v1 = textureRect_.maxY() / ts.height;
        // Flipping swaps coordinates, not corners, so the node's box and transform stay as they
        // are.
        if (flippedX_) {
            std::swap(u0, u1);
        }
        if (flippedY_) {
            std::swap(v0, v1);
        }
        uvs[0] = {u0, v1};
        uvs[1] = {u1, v1};
        uvs[2] = {u0, v0};
        uvs[3] = {u1, v0};
    }
    // Not stale: only the transform changed since the last one.
    renderer.prepareQuad(tex, corners, uvs, quad_.command, !quad_.stale);
    // Must follow prepareQuad, whose last argument reads the stale flag that this clears.
    quad_.made(*this, t, renderer);
    // With the anchor at (0, 0) a resize leaves the transform's bits unchanged, so draw needs the
    // size to notice it.
    quadSize_ = contentSize_;
    return true;
}

} // namespace engine
