#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace engine {

namespace {

// Open fonts by (full path, pixel size), kept for the life of the process.
TTF_Font* openFont(const std::string& fontFile, int size) {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    static std::set<std::string> reported;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return nullptr;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        if (reported.insert(fontFile).second) {
            log("missing asset: %s", fontFile.c_str());
        }
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && reported.insert(fontFile).second) {
        log("unreadable font: %s (%s)", fontFile.c_str(), TTF_GetError());
    }
    fonts[key] = font;
    return font;
}

// How far the text of a rendered surface must move (y up) for its ink to
// sit in the middle of the surface: see the header.
Vec2 inkCentring(TTF_Font* font, SDL_Surface* surface) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    int ascent = TTF_FontAscent(font);
    int digitTop = ascent;
    if (TTF_GlyphIsProvided32(font, '4') &&
        TTF_GlyphMetrics32(font, '4', &minx, &maxx, &miny, &maxy, &advance) == 0) {
        digitTop = maxy;
    }
    float above = static_cast<float>(ascent - digitTop);             // over the digits
    float below = static_cast<float>(TTF_FontHeight(font) - ascent); // under the baseline
    Vec2 offset(0.0f, (above - below) * 0.5f);

    // The columns that hold ink, at least half covered (as the eye sees an
    // edge): alpha is the top byte of the blended surface's ARGB pixels.
    int left = surface->w;
    int right = -1;
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < left; ++x) {
                if ((row[x] >> 24) >= 128) {
                    left = x;
                    break;
                }
            }
            for (int x = surface->w - 1; x > right; --x) {
                if ((row[x] >> 24) >= 128) {
                    right = x;
                    break;
                }
            }
        }
        SDL_UnlockSurface(surface);
    }
    if (right >= left) {
        offset.x = (static_cast<float>(surface->w) - static_cast<float>(left + right + 1)) * 0.5f;
    }
    return offset;
}

} // namespace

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
    anchor_ = {0.5f, 0.5f};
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

void Label::rebuild() {
    texture_.reset();
    inkOffset_ = Vec2();
    int px = std::max(1, static_cast<int>(std::lround(fontSize_)));
    TTF_Font* font = openFont(fontFile_, px);
    if (!font) {
        setContentSize(Size());
        return;
    }
    if (text_.empty()) {
        setContentSize(Size(0, static_cast<float>(TTF_FontHeight(font))));
        return;
    }
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    bool multiline = maxLineWidth_ > 0 || text_.find('\n') != std::string::npos;
    if (multiline) {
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
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        inkOffset_ = inkCentring(font, surface);
    }
    SDL_FreeSurface(surface);
    texture_.reset(tex);
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& t) {
    Texture2D* tex = texture_.get();
    if (!tex || opacity_ == 0) {
        return;
    }
    float x0 = inkOffset_.x;
    float y0 = inkOffset_.y;
    float x1 = x0 + contentSize_.width;
    float y1 = y0 + contentSize_.height;
    Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    renderer.drawQuad(tex, corners, uvs, {color_.r, color_.g, color_.b, opacity_});
}

} // namespace engine
