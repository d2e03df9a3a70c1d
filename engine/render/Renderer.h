// Draws textured and coloured triangles with SDL2's renderer, in points with
// the origin bottom-left (SDL's own origin is top-left: y is flipped here).
//
// One Renderer wraps one SDL_Renderer: the window's hardware renderer, or a
// software renderer over a surface in headless mode; the drawing code is the
// same for both. Nodes call it from draw(); it does no batching, because SDL
// batches geometry calls itself.
//
// Untextured quads get clean edges (see SmoothRectangle): edges along the
// pixel grid are snapped to whole pixels, any other edge fades over one
// pixel (anti-aliased). On the software renderer, which
// cuts positions to whole pixels, pictures are placed on rounded pixel
// edges, so they sit within half a pixel of where they belong.
#pragma once

#include "engine/core/Types.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class Renderer {
public:
    struct Vertex {
        Vec2 position; // world points
        Color4B color;
        Vec2 uv; // 0..1 across the texture
    };

    /// `target` is not owned; outputHeight is the height in points of what it
    /// draws to (the frame), used to flip y.
    Renderer(SDL_Renderer* target, float outputHeight);

    SDL_Renderer* getSDLRenderer() const { return sdl_; }
    float getOutputHeight() const { return outputHeight_; }
    void setOutputHeight(float h) { outputHeight_ = h; }

    void clear(Color4B color);

    /// A quad with corners in world points, in the order bottom-left,
    /// bottom-right, top-left, top-right, and the matching texture
    /// coordinates. texture may be null (a plain coloured quad, drawn with
    /// anti-aliased edges).
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    /// Triangles (three indices each). texture may be null.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    /// Restricts drawing to a rectangle in world points, intersected with
    /// the current one; pop restores it. Nested clips work. A pixel is
    /// drawn when its centre lies inside the rectangle.
    void pushClip(const Rect& worldRect);
    void popClip();

    /// Number of draw calls since the last clear (benchmarks, tests).
    int getDrawCalls() const { return drawCalls_; }

private:
    void applyClip();
    bool drawRectangle(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    bool fillRectangle(const Vec2 corners[4], Color4B color);

    SDL_Renderer* sdl_;
    float outputHeight_;
    bool software_ = false;
    std::vector<Rect> clips_;
    std::vector<int> scratchIndices_;
    int drawCalls_ = 0;
};

} // namespace engine
