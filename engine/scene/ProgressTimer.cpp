#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    Node::init();
    Node::setAnchorPoint({0.5f, 0.5f});
    sprite_.reset(sprite);
    if (sprite) {
        setContentSize(sprite->getContentSize());
    }
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t) {
    Sprite* sprite = sprite_.get();
    if (!sprite || percentage_ <= 0 || opacity_ == 0) {
        return;
    }
    float w = contentSize_.width;
    float h = contentSize_.height;
    if (w <= 0 || h <= 0) {
        return;
    }
    Texture2D* tex = sprite->getTexture();
    Rect tr = sprite->getTextureRect();
    Size ts = tex ? tex->getContentSize() : Size(1, 1);
    // Node point (x, y) -> texture coordinate, through the sprite's texture
    // rect. Clamped: a ray that meets a corner can land a rounding error
    // outside the picture, and the renderer refuses a whole draw for one
    // coordinate outside [0, 1].
    auto uvOf = [&](float x, float y) {
        return Vec2(
            std::clamp((tr.minX() + x / w * tr.size.width) / ts.width, 0.0f, 1.0f),
            std::clamp((tr.minY() + (1.0f - y / h) * tr.size.height) / ts.height, 0.0f, 1.0f));
    };
    // Where a ray from the centre at angle a (radians, clockwise from up) meets the box.
    auto edgePoint = [&](float a) {
        float dx = std::sin(a);
        float dy = std::cos(a);
        float sx = std::abs(dx) > 1e-6f ? (w * 0.5f) / std::abs(dx) : 1e9f;
        float sy = std::abs(dy) > 1e-6f ? (h * 0.5f) / std::abs(dy) : 1e9f;
        float s = std::min(sx, sy);
        return Vec2(w * 0.5f + dx * s, h * 0.5f + dy * s);
    };
    float sweep = percentage_ / 100.0f * 6.2831853f;
    float dir = reverse_ ? -1.0f : 1.0f;
    const int steps = std::max(2, static_cast<int>(std::ceil(percentage_ / 100.0f * 90.0f)));
    std::vector<Renderer::Vertex> verts;
    std::vector<int> indices;
    verts.reserve(steps + 2);
    Color4B c{color_.r, color_.g, color_.b, opacity_};
    verts.push_back({t.apply({w * 0.5f, h * 0.5f}), c, uvOf(w * 0.5f, h * 0.5f)});
    for (int i = 0; i <= steps; ++i) {
        float a = dir * sweep * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 p = edgePoint(a);
        verts.push_back({t.apply(p), c, uvOf(p.x, p.y)});
        if (i > 0) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
    }
    renderer.drawTriangles(tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

} // namespace engine
