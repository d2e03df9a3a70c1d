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
//
// Working out which SDL call draws a quad and with what (source and target
// rectangles, angle, flip, the snapped cell of a plain rectangle) costs an
// arctangent, square roots and roundings. prepareQuad does that once into a
// QuadCommand, and drawQuad(texture, command, color) makes the calls; a node
// whose corners stay the same from frame to frame keeps its command and
// draws with it (Sprite, Label), so a still picture costs only the SDL calls.
// A command is valid for the renderer that made it while its output height
// stays the same: both are in one number, getCommandKey, so a node checks
// its command with one comparison.
//
// A picture turned by a whole number of quarter turns within a ten
// thousandth of a degree (what float transforms make of them) is drawn at
// exactly that angle; one not turned at all through SDL's plain copy, and a
// whole texture without a source rectangle, which is SDL's cheapest way.
#pragma once

#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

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
    /// A number no other Renderer of the process has had.
    uint64_t getId() const { return id_; }
    float getOutputHeight() const { return outputHeight_; }
    void setOutputHeight(float h) {
        outputHeight_ = h;
        commandKey_ = makeCommandKey();
    }
    /// The renderer and its output height in one number: a QuadCommand made
    /// while it had this key draws the same while it has it again (an output
    /// height changed and set back, as a render texture does, restores it).
    uint64_t getCommandKey() const { return commandKey_; }

    void clear(Color4B color);

    /// A quad worked out for drawing (see the top): how prepareQuad found it
    /// is drawn, and with what.
    struct QuadCommand {
        enum class Kind : uint8_t {
            Nothing,   // degenerate: draws nothing
            Copy,      // a picture as a rotated, scaled rectangle
            Fill,      // a plain rectangle along the pixel grid
            Triangles, // anything else, through drawTriangles
        };
        Kind kind = Kind::Nothing;
        // Copy: the part of the texture (pixels) and where it goes (SDL's
        // top-down pixels), turned by angle degrees clockwise, flipped; in
        // SDL's own rectangles, handed to it as they are.
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0, 0, 0, 0};
        double angle = 0;
        int flip = 0;
        bool wholeTexture = false; // the part is all of the texture
        bool sourceMade = false;   // src and wholeTexture are worked out
        bool straight = false;     // no angle and no flip: SDL's plain copy
        // Fill: the snapped cell (whole pixels, as SDL's float rectangle
        // that it fills) and the share of it covered.
        SDL_FRect cell{0, 0, 0, 0};
        float coverage = 0;
        uint8_t opaqueAlpha = 0; // the fill's alpha at full opacity
        // Triangles: the quad as given.
        Vec2 corners[4];
        Vec2 uvs[4];
    };

    /// A quad with corners in world points, in the order bottom-left,
    /// bottom-right, top-left, top-right, and the matching texture
    /// coordinates. texture may be null (a plain coloured quad, drawn with
    /// anti-aliased edges).
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    /// Works out how that quad is drawn, for drawQuad(texture, command, color)
    /// to draw it as often as needed. Draws nothing. sameSource: command
    /// was made by the last prepareQuad with this very texture and these
    /// uvs (only the corners moved), so a picture keeps the part of the
    /// texture it shows without working it out again.
    void prepareQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                     QuadCommand& command, bool sameSource = false) const;
    /// Draws a prepared quad; texture must be the one it was prepared for.
    /// Inline: a picture (the common case) goes straight to SDL's copy, an
    /// opaque plain rectangle to SDL's fill, every other kind to the
    /// general function. The colour comes as a node keeps it (colour and
    /// opacity apart), so nothing is packed on the way; a texture's colour
    /// and alpha mods are set only when they differ from the ones the
    /// renderer set last.
    void drawQuad(Texture2D* texture, const QuadCommand& command, const Color3B& color,
                  uint8_t opacity) {
        if (command.kind == QuadCommand::Kind::Copy) {
            drawCopy(texture, command, color, opacity);
        } else if (command.kind == QuadCommand::Kind::Fill && opacity == 255) {
            if (command.opaqueAlpha > 0) {
                SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, command.opaqueAlpha);
                SDL_RenderFillRectF(sdl_, &command.cell);
            }
            ++drawCalls_;
        } else {
            drawOther(texture, command, {color.r, color.g, color.b, opacity});
        }
    }
    void drawQuad(Texture2D* texture, const QuadCommand& command, Color4B color) {
        drawQuad(texture, command, Color3B{color.r, color.g, color.b}, color.a);
    }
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
    bool prepareCopy(const Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                     QuadCommand& command) const;
    bool prepareFill(const Vec2 corners[4], QuadCommand& command) const;
    void fillSmooth(const Vec2 corners[4], Color4B color);
    /// A Copy command: texture is not null (a copy is prepared for a
    /// texture only). SDL records a texture's mods in each copy as it is
    /// queued, so a mod that is already set needs no call (labels and most
    /// pictures keep theirs from frame to frame).
    void drawCopy(Texture2D* texture, const QuadCommand& command, const Color3B& color,
                  uint8_t opacity) {
        SDL_Texture* t = texture->texture_;
        const int32_t mod = int32_t(color.r) << 16 | int32_t(color.g) << 8 | int32_t(color.b);
        if (mod != texture->colorMod_) {
            SDL_SetTextureColorMod(t, color.r, color.g, color.b);
            texture->colorMod_ = mod;
        }
        if (opacity != texture->alphaMod_) {
            SDL_SetTextureAlphaMod(t, opacity);
            texture->alphaMod_ = opacity;
        }
        ++drawCalls_;
        const SDL_Rect* part = command.wholeTexture ? nullptr : &command.src;
        if (command.straight) {
            SDL_RenderCopyF(sdl_, t, part, &command.dst);
        } else {
            SDL_RenderCopyExF(sdl_, t, part, &command.dst, command.angle, nullptr,
                              static_cast<SDL_RendererFlip>(command.flip));
        }
    }
    /// A fill's alpha: the share of the cell covered times the opacity.
    static uint8_t fillAlpha(uint8_t opacity, float coverage);
    // The height's bits by memcpy, not std::bit_cast: the browser build's C++
    // library has no bit_cast.
    uint64_t makeCommandKey() const {
        uint32_t heightBits = 0;
        std::memcpy(&heightBits, &outputHeight_, sizeof heightBits);
        return id_ << 32 | heightBits;
    }
    void drawOther(Texture2D* texture, const QuadCommand& command, Color4B color);

    SDL_Renderer* sdl_;
    uint64_t id_;
    float outputHeight_;
    uint64_t commandKey_;
    bool software_ = false;
    std::vector<Rect> clips_;
    std::vector<int> scratchIndices_;
    int drawCalls_ = 0;
};

} // namespace engine
