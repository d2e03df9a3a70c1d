#include "engine/render/Renderer.h"

#include "engine/render/Rounding.h"
#include "engine/render/SmoothRectangle.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t g_rendererIds = 0;
} // namespace

Renderer::Renderer(SDL_Renderer* target, float outputHeight)
    : sdl_(target), id_(++g_rendererIds), outputHeight_(outputHeight),
      commandKey_(makeCommandKey()) {
    SDL_RendererInfo info;
    software_ = target && SDL_GetRendererInfo(target, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Renderer::clear(Color4B c) {
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    drawCalls_ = 0;
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                        Color4B color) {
    QuadCommand command;
    prepareQuad(texture, corners, uvs, command);
    drawQuad(texture, command, color);
}

void Renderer::prepareQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                           QuadCommand& command, bool sameSource) const {
    if (!sameSource) {
        command.sourceMade = false;
    }
    if (texture ? prepareCopy(texture, corners, uvs, command) : prepareFill(corners, command)) {
        return;
    }
    command.kind = QuadCommand::Kind::Triangles;
    for (int i = 0; i < 4; ++i) {
        command.corners[i] = corners[i];
        command.uvs[i] = uvs[i];
    }
}

void Renderer::drawOther(Texture2D* texture, const QuadCommand& command, Color4B color) {
    switch (command.kind) {
    case QuadCommand::Kind::Nothing:
        return;
    case QuadCommand::Kind::Copy:
        if (texture) {
            drawCopy(texture, command, {color.r, color.g, color.b}, color.a);
        }
        return;
    case QuadCommand::Kind::Fill: {
        if (color.a == 0) {
            return;
        }
        const uint8_t alpha = fillAlpha(color.a, command.coverage);
        if (alpha > 0) {
            SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, alpha);
            SDL_RenderFillRectF(sdl_, &command.cell);
        }
        ++drawCalls_;
        return;
    }
    case QuadCommand::Kind::Triangles:
        if (!texture) {
            fillSmooth(command.corners, color);
            return;
        }
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = {command.corners[i], color, command.uvs[i]};
        }
        static const int indices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, v, 4, indices, 6);
        return;
    }
}

bool Renderer::prepareCopy(const Texture2D* texture, const Vec2 c[4], const Vec2 uv[4],
                           QuadCommand& command) const {
    // A quad that is a rotated, scaled (possibly mirrored) rectangle goes
    // through SDL's copy with rotation: it filters the picture when scaling
    // and keeps its edge pixels, where the software renderer's triangles
    // sample the nearest texel and drop the last row and column.
    Vec2 e1 = c[1] - c[0];
    Vec2 e2 = c[2] - c[0];
    // An unturned, unmirrored quad (edges along the axes, the way up: any
    // node without rotation or negative scale) needs no square root and no
    // arctangent: the lengths are the edges themselves, bit for bit what
    // the square roots give (the square root of a rounded square is the
    // number again, below the squares' overflow), and the angle is 0.
    const bool upright =
        e1.y == 0.0f && e2.x == 0.0f && e1.x > 0.0f && e2.y > 0.0f && e1.x < 1e18f && e2.y < 1e18f;
    float w = upright ? e1.x : e1.length();
    float h = upright ? e2.y : e2.length();
    if (w < 1e-3f || h < 1e-3f || (!upright && std::abs(e1.dot(e2)) > 1e-3f * w * h)) {
        return false; // degenerate or skewed: triangles draw it
    }
    int flip = SDL_FLIP_NONE;
    if (!upright && e1.x * e2.y - e1.y * e2.x < 0) {
        flip ^= SDL_FLIP_VERTICAL; // mirrored: the picture's up points the other way
    }
    float u0 = uv[0].x, u1 = uv[1].x;
    float vTop = uv[2].y, vBottom = uv[0].y;
    if (u0 > u1) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip ^= SDL_FLIP_VERTICAL;
    }
    if (!command.sourceMade) {
        float pw = static_cast<float>(texture->getPixelsWide());
        float ph = static_cast<float>(texture->getPixelsHigh());
        command.src.x = static_cast<int>(roundToLong(u0 * pw));
        command.src.y = static_cast<int>(roundToLong(vTop * ph));
        command.src.w = std::max(1, static_cast<int>(roundToLong((u1 - u0) * pw)));
        command.src.h = std::max(1, static_cast<int>(roundToLong((vBottom - vTop) * ph)));
        command.wholeTexture = command.src.x == 0 && command.src.y == 0 &&
                               command.src.w == texture->getPixelsWide() &&
                               command.src.h == texture->getPixelsHigh();
        command.sourceMade = true;
    }
    Vec2 centre = c[0] + (e1 + e2) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, outputHeight_ - centre.y - h * 0.5f, w, h};
    if (software_) {
        // The software renderer cuts the origin and the size to whole
        // pixels separately, which shifts a picture up to a pixel up and
        // left and can drop its last row; hand it whole-pixel edges,
        // rounded, instead.
        float x0 = roundToWhole(dst.x), y0 = roundToWhole(dst.y);
        float x1 = roundToWhole(dst.x + dst.w), y1 = roundToWhole(dst.y + dst.h);
        dst = {x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
    }
    command.dst = dst;
    if (upright) {
        command.angle = 0.0;
    } else {
        // SDL turns clockwise on screen; e1's angle is anticlockwise with y
        // up.
        command.angle = -std::atan2(e1.y, e1.x) * 57.29577951308232;
        // A quarter turn (or none) as far as float products can tell is
        // one: the sines and cosines of node rotations leave a few
        // millionths of a degree over, which would send an upright picture
        // through SDL's rotating copy, slower and softer than a straight
        // one.
        const double quarters = std::round(command.angle / 90.0);
        if (std::abs(command.angle - 90.0 * quarters) < 1e-4) {
            command.angle = 90.0 * quarters + 0.0; // no negative zero
        }
    }
    command.flip = flip;
    command.straight = command.angle == 0.0 && flip == SDL_FLIP_NONE;
    command.kind = QuadCommand::Kind::Copy;
    return true;
}

uint8_t Renderer::fillAlpha(uint8_t opacity, float coverage) {
    // Rounded half away from zero, as lround does, without the call for the
    // usual share of 0 to 1 (a float plus a half is exact in double).
    const float share = opacity * coverage;
    return static_cast<uint8_t>(share >= 0.0f && share <= 255.0f
                                    ? static_cast<long>(double(share) + 0.5)
                                    : roundToLong(share));
}

bool Renderer::prepareFill(const Vec2 c[4], QuadCommand& command) const {
    if (!SmoothRectangle::isAxisAligned(c)) {
        return false;
    }
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = outputHeight_ - std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = outputHeight_ - std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    SmoothRectangle::Cell cell = SmoothRectangle::snap(x0, y0, x1, y1);
    command.cell = {float(cell.x), float(cell.y), float(cell.w), float(cell.h)};
    command.coverage = cell.coverage;
    command.opaqueAlpha = fillAlpha(255, cell.coverage);
    command.kind = QuadCommand::Kind::Fill;
    return true;
}

void Renderer::fillSmooth(const Vec2 c[4], Color4B color) {
    if (color.a == 0) {
        return;
    }
    SmoothRectangle::Mesh mesh;
    // The software renderer cuts vertex positions to whole pixels, which
    // can squeeze a one-pixel fade to nothing on steep edges; a fade of one
    // and a half pixels survives that. Half a pixel added first makes the
    // cut a rounding, so the fade stays centred on the edge.
    const float halfWidth = software_ ? 0.75f : 0.5f;
    if (!SmoothRectangle::meshFor(c, halfWidth, mesh)) {
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = {c[i], color, Vec2()};
        }
        static const int indices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(nullptr, v, 4, indices, 6);
        return;
    }
    Vec2 bias = software_ ? Vec2(0.5f, -0.5f) : Vec2();
    Color4B inner = color;
    inner.a = static_cast<uint8_t>(roundToLong(color.a * mesh.innerAlpha));
    Color4B outer = color;
    outer.a = 0;
    Vertex v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = {mesh.positions[i] + bias, i < 4 ? inner : outer, Vec2()};
    }
    drawTriangles(nullptr, v, 8, SmoothRectangle::Mesh::kIndices.data(),
                  static_cast<int>(SmoothRectangle::Mesh::kIndices.size()));
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                             const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0) {
        return;
    }
    // SDL_Vertex is small; a stack buffer covers sprites, a vector the rest.
    SDL_Vertex stackBuf[16];
    std::vector<SDL_Vertex> heapBuf;
    SDL_Vertex* out = stackBuf;
    if (count > 16) {
        heapBuf.resize(count);
        out = heapBuf.data();
    }
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, outputHeight_ - v.position.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(sdl_, texture ? texture->getSDLTexture() : nullptr, out, count, indices,
                       indexCount);
    ++drawCalls_;
}

void Renderer::pushClip(const Rect& r) {
    Rect clip = r;
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float x0 = std::max(top.minX(), r.minX());
        float y0 = std::max(top.minY(), r.minY());
        float x1 = std::min(top.maxX(), r.maxX());
        float y1 = std::min(top.maxY(), r.maxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // A pixel is inside when its centre is: the first pixel is the one whose
    // centre is at or after the low edge, the last the one whose centre is
    // before the high edge. So a clip at a fractional edge lets nothing
    // show on the far side of it, and two clips that share an edge share no
    // pixel.
    const Rect& c = clips_.back();
    auto firstPixel = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    SDL_Rect r;
    r.x = firstPixel(c.minX());
    r.y = firstPixel(outputHeight_ - c.maxY());
    r.w = firstPixel(c.maxX()) - r.x;
    r.h = firstPixel(outputHeight_ - c.minY()) - r.y;
    if (r.w <= 0 || r.h <= 0) {
        // SDL treats an empty clip rectangle as "no clip"; clip to one
        // pixel outside the frame instead so nothing is drawn.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(sdl_, &r);
}

} // namespace engine
