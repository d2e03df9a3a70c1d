/*
 * Turns a string into a texture and draws it as one quad. A new text, size, wrapping or alignment
 * goes through rebuild, which settles the content size at once. There a single line is only laid
 * out with the glyph atlas, and composeLine writes its pixels at the next draw; wrapped text, or a
 * line the atlas cannot lay out, is rendered by SDL_ttf on the spot. prepareQuad builds the
 * corners from the ink offset and the content size, so whatever changes either must also
 * invalidate quad_.
 */
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// How far the text of rendered pixels (ARGB, alpha the ink; pitch in
// pixels) must move (y up) for its ink to sit in the middle: see the header.
Vec2 inkCentring(TTF_Font* font, const Uint32* pixels, int pitch, int width, int height) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    int ascent = TTF_FontAscent(font);
    int digitTop = ascent;
    if (TTF_GlyphIsProvided32(font, '4') &&
        TTF_GlyphMetrics32(font, '4', &minx, &maxx, &miny, &maxy, &advance) == 0) {
        digitTop = maxy;
    }
    // With an ascent of 40, a font height of 50 and a 4 that is 24 tall, above is 16 and below is
    // 10, so the text moves up by 3. Without a usable 4, above is 0.
    float above = static_cast<float>(ascent - digitTop);             // over the digits
    float below = static_cast<float>(TTF_FontHeight(font) - ascent); // under the baseline
    Vec2 offset(0.0f, (above - below) * 0.5f);

    // The columns that hold ink, at least half covered (as the eye sees an
    // edge): alpha is the top byte of the blended surface's ARGB pixels.
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        const Uint32* row = pixels + y * pitch;
        // Each row is searched only outside the range found so far, so the scan gets shorter as
        // the range widens.
        for (int x = 0; x < left; ++x) {
            if ((row[x] >> 24) >= 128) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if ((row[x] >> 24) >= 128) {
                right = x;
                break;
            }
        }
    }
    if (right >= left) {
        // right is inclusive, hence the 1: with a width of 20 and ink in columns 3 to 12 the
        // offset is (20 - 16) / 2 = 2, which takes the ink's middle from 8 to 10.
        offset.x = (static_cast<float>(width) - static_cast<float>(left + right + 1)) * 0.5f;
    }
    return offset;
}

// The pixels of lines put together from atlases, shared by all labels.
std::vector<Uint32>& lineScratch() {
    static std::vector<Uint32> pixels;
    return pixels;
}

} // namespace

// A font without an atlas still gives a label, as initWithTTF returns true either way. The result
// is autoreleased, so the caller must retain it or add it to a parent to keep it.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* l = new Label();
    if (!l->initWithTTF(text, fontFile, fontSize)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    Node::init();
    Node::setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    rebuild();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    rebuild();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    rebuild();
}

void Label::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    rebuild();
}

void Label::setContentSize(const Size& size) {
    Node::setContentSize(size);
    quad_.invalidate();
}

void Label::rebuild() {
    inkOffset_ = Vec2();
    quad_.invalidate();
    // composeLine must round the same way to find the atlas the line was laid out with: 12.4 gives
    // 12, and 0.3 rounds to 0 and is raised to 1.
    int px = std::max(1, static_cast<int>(std::lround(fontSize_)));
    GlyphAtlas* atlas = GlyphAtlas::get(fontFile_, px);
    if (!atlas) {
        texture_.reset();
        atlasLine_ = pixelsStale_ = false;
        setContentSize(Size());
        return;
    }
    if (text_.empty()) {
        texture_.reset();
        capacityW_ = capacityH_ = 0;
        atlasLine_ = pixelsStale_ = false;
        setContentSize(Size(0, static_cast<float>(atlas->getLineHeight())));
        return;
    }
    bool multiline = maxLineWidth_ > 0 || text_.find('\n') != std::string::npos;
    int width = 0;
    if (!multiline && atlas->layout(text_, glyphPositions_, width)) {
        // The texture stays for the next draw to write the line into.
        atlasLine_ = pixelsStale_ = true;
        setContentSize(Size(static_cast<float>(width), static_cast<float>(atlas->getLineHeight())));
        return;
    }
    // With the capacity at 0, prepareQuad shows the whole texture, as fits one that SDL_ttf
    // rendered to size.
    atlasLine_ = pixelsStale_ = false;
    texture_.reset();
    capacityW_ = capacityH_ = 0;
    TTF_Font* font = atlas->getFont();
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (multiline) {
        // The alignment is state of the font, not of the call, so it is set before each wrapped
        // rendering. A wrap width of 0 breaks at line breaks alone.
        TTF_SetFontWrappedAlign(font, alignment_ == TextHAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : alignment_ == TextHAlignment::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text_.c_str(), white, static_cast<Uint32>(std::max(0.0f, maxLineWidth_)));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
    }
    if (!surface) {
        setContentSize(Size());
        return;
    }
    Texture2D* tex = Texture2D::createWithSurface(surface, 1.0f);
    Size size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
        inkOffset_ = inkCentring(font, static_cast<const Uint32*>(surface->pixels),
                                 surface->pitch / 4, surface->w, surface->h);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    texture_.reset(tex);
    setContentSize(size);
}

void Label::composeLine() {
    Renderer* renderer = Director::getInstance().getRenderer();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_)));
    GlyphAtlas* atlas = GlyphAtlas::get(fontFile_, px);
    if (!renderer || !atlas) {
        return; // stays stale until there is something to draw with
    }
    // Cleared before the work is done, so a line whose texture cannot be made is tried again after
    // the next rebuild and not at every draw.
    pixelsStale_ = false;
    quad_.invalidate();
    const int w = static_cast<int>(contentSize_.width);
    const int h = static_cast<int>(contentSize_.height);
    if (w <= 0 || h <= 0) {
        texture_.reset();
        capacityW_ = capacityH_ = 0;
        return;
    }
    if (!texture_ || capacityW_ < w || capacityH_ < h) {
        // Neither side shrinks: a 60 by 18 line that meets a 40 by 20 texture gets one of 60 by
        // 20, so lines of varying length soon stop needing new textures.
        const int cw = std::max(w, capacityW_);
        const int ch = std::max(h, capacityH_);
        SDL_Texture* sdl = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, cw, ch);
        texture_.reset(Texture2D::createWithSDLTexture(sdl, cw, ch, 1.0f));
        capacityW_ = texture_ ? cw : 0;
        capacityH_ = texture_ ? ch : 0;
        if (!texture_) {
            return;
        }
    }
    std::vector<Uint32>& pixels = lineScratch();
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    atlas->compose(text_, glyphPositions_, pixels.data(), w, w, h);
    const SDL_Rect area{0, 0, w, h};
    // Only the corner the line needs is overwritten. What a longer line left beyond it stays in
    // the texture, and prepareQuad's u and v leave it out.
    SDL_UpdateTexture(texture_->getSDLTexture(), &area, pixels.data(), w * 4);
    inkOffset_ = inkCentring(atlas->getFont(), pixels.data(), w, w, h);
}

void Label::draw(Renderer& renderer, const AffineTransform& t) {
    // This must come before texture_ is read, as composeLine may replace the texture, and before
    // the quad is tested, as it invalidates it.
    if (atlasLine_ && pixelsStale_) {
        composeLine();
    }
    Texture2D* tex = texture_.get();
    if (!tex || opacity_ == 0) {
        return;
    }
    if (!quad_.fits(*this, t, renderer)) {
        prepareQuad(renderer, t);
    }
    renderer.drawQuad(tex, quad_.command, color_, opacity_);
}

void Label::prepareQuad(Renderer& renderer, const AffineTransform& t) {
    Texture2D* tex = texture_.get();
    float x0 = inkOffset_.x;
    float y0 = inkOffset_.y;
    float x1 = x0 + contentSize_.width;
    float y1 = y0 + contentSize_.height;
    Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
    // A texture the label made for its lines may be larger than the line.
    const float u = capacityW_ > 0 ? contentSize_.width / static_cast<float>(capacityW_) : 1.0f;
    const float v = capacityH_ > 0 ? contentSize_.height / static_cast<float>(capacityH_) : 1.0f;
    Vec2 uvs[4] = {{0, v}, {u, v}, {0, 0}, {u, 0}};
    // Not stale: only the transform changed since the last one.
    renderer.prepareQuad(tex, corners, uvs, quad_.command, !quad_.stale);
    quad_.made(*this, t, renderer);
}

} // namespace engine
