// A rectangle on screen: textured with a picture (or a part of one), or a
// plain rectangle of its colour when it has no texture.
//
// The content size is the texture rectangle's size in points. A sprite made
// from a missing file logs the file once and draws nothing, with a zero size.
//
// The sprite keeps the renderer's command for its quad with what it was
// made from (PreparedQuad, with the size; the texture rectangle and flips
// mark it stale): a sprite that did not move since the last frame draws
// with it at once. draw is final, so that the DrawList can make that check
// inline for any sprite (drawOwn) instead of calling draw through the
// vtable.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/PreparedQuad.h"

#include <string>

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    /// An untextured sprite; give it a size with setTextureRect or setContentSize.
    static Sprite* create();
    /// A sprite of the whole picture in filename (through the TextureCache).
    /// Returns a valid, empty sprite when the file is missing.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);

    /// Replaces the picture and shows all of it.
    void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// The part of the texture shown, in the texture's points; also the
    /// content size. For an untextured sprite only the size matters.
    virtual void setTextureRect(const Rect& rectInPoints);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        quad_.invalidate();
    }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        quad_.invalidate();
    }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& transform) final;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Sprite() { drawKind_ = DrawKind::Sprite; }

protected:
    // The texture and the prepared quad first: with the node's colour just
    // before them, what drawing a still sprite reads is in two cache lines.
    RefPtr<Texture2D> texture_;

private:
    // The last quad command and what it was made from, with the size.
    PreparedQuad quad_;

protected:
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    /// A file was asked for but could not be loaded: draw nothing.
    bool missing_ = false;

private:
    friend class DrawList;

    /// draw with the node's own draw transform: a prepared quad that still
    /// fits goes to the renderer at once, anything else the long way.
    void drawOwn(Renderer& renderer) {
        if (!quad_.drawIfFits(*this, texture_.get(), renderer, color_, opacity_)) {
            Sprite::draw(renderer, getDrawTransform());
        }
    }
    /// Makes quad_ anew for transform t; false if there is nothing to draw.
    /// Apart from draw (and never inlined) so that drawing a prepared quad,
    /// the usual case, saves no registers for it.
    [[gnu::noinline]] bool prepareQuad(Renderer& renderer, const AffineTransform& t);

    Size quadSize_;
};

} // namespace engine
