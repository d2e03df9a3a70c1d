/*
 * Puts one-line texts together from glyph bitmaps and pair kernings that are each worked out on
 * first use and then kept. A caller gets the atlas of a font and size, has layout turn the text
 * into left edges and a width, then passes the same text and positions to compose, which copies
 * the bitmaps into its pixels. Both walk the text code point by code point, so position n belongs
 * to the nth code point.
 */
#include "engine/scene/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace engine {

namespace {

// The next code point of text at i (advanced past it).
uint32_t nextCodepoint(const std::string& text, size_t& i) {
    return decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), i);
}

} // namespace

GlyphAtlas* GlyphAtlas::get(const std::string& fontFile, int px) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> atlases;
    static std::set<std::string> reported;
    // The last one asked for answers at once: a label asks on every change.
    static std::string lastFile;
    static int lastPx = 0;
    static GlyphAtlas* last = nullptr;
    if (last && px == lastPx && fontFile == lastFile) {
        return last;
    }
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
    // Keyed by the resolved path, so two names for one font file share an atlas.
    auto key = std::make_pair(path, px);
    auto it = atlases.find(key);
    if (it == atlases.end()) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), px);
        if (!font) {
            if (reported.insert(fontFile).second) {
                log("unreadable font: %s (%s)", fontFile.c_str(), TTF_GetError());
            }
            return nullptr;
        }
        it = atlases.emplace(key, std::unique_ptr<GlyphAtlas>(new GlyphAtlas(font))).first;
    }
    // Only a success is remembered; after a failure the next call tries the font again.
    lastFile = fontFile;
    lastPx = px;
    last = it->second.get();
    return last;
}

GlyphAtlas::GlyphAtlas(TTF_Font* font) : font_(font), lineHeight_(TTF_FontHeight(font)) {}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [cp, g] : glyphs_) {
        if (g.bitmap) {
            SDL_FreeSurface(g.bitmap);
        }
    }
    // The font stays open: SDL_ttf may already be shut down at exit.
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) {
        // A letter the font could not give is stored too, with a null bitmap, so it is refused
        // here without asking the font again.
        return it->second.bitmap ? &it->second : nullptr;
    }
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphIsProvided32(font_, cp) &&
        TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &g.advance) == 0) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
        // compose reads the bitmap as 32-bit pixels with alpha in the top byte, so any other
        // format is converted first.
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
        g.bitmap = s;
    }
    auto [at, inserted] = glyphs_.emplace(cp, g);
    return at->second.bitmap ? &at->second : nullptr;
}

int GlyphAtlas::kerning(uint32_t left, uint32_t right) {
    // The left letter fills the high 32 bits, so "AV" and "VA" are kept apart.
    const uint64_t key = (uint64_t(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) {
        return it->second;
    }
    std::string pair;
    appendUtf8(pair, left);
    appendUtf8(pair, right);
    int w = 0, h = 0;
    int k = 0;
    // The pointer a stays good while glyph(right) may insert: an unordered_map does not move its
    // elements when it grows.
    const Glyph* a = glyph(left);
    const Glyph* b = glyph(right);
    if (a && b && TTF_SizeUTF8(font_, pair.c_str(), &w, &h) == 0) {
        // A pair measured 19 wide with advances of 11 and 10 gives -2: the right letter moves two
        // pixels left. If the measuring fails, 0 is kept for the pair.
        k = w - a->advance - b->advance;
    }
    kerning_.emplace(key, k);
    return k;
}

bool GlyphAtlas::layout(const std::string& text, std::vector<int>& positions, int& width) {
    positions.clear();
    width = 0;
    int x = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n' || cp == '\r') {
            positions.clear();
            return false;
        }
        const Glyph* g = glyph(cp);
        if (!g) {
            positions.clear();
            return false;
        }
        if (previous) {
            x += kerning(previous, cp);
        }
        // Advances of 10 and 8 with a kerning of -1 give positions 0 and 9 and a width of 17.
        // Empty text succeeds with no positions and width 0.
        positions.push_back(x);
        x += g->advance;
        previous = cp;
    }
    width = std::max(0, x);
    return true;
}

void GlyphAtlas::compose(const std::string& text, const std::vector<int>& positions,
                         uint32_t* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Transparent white rather than zero, so that filtering at a letter's edge blends white
        // with white and brings in no dark fringe. The pitch here counts pixels, while the
        // surface's pitch below counts bytes.
        std::fill(pixels + y * pitch, pixels + y * pitch + width, 0x00FFFFFFu);
    }
    size_t n = 0;
    // n also moves on when a glyph is skipped, which keeps the later letters at their own
    // positions.
    for (size_t i = 0; i < text.size() && n < positions.size(); ++n) {
        const Glyph* g = glyph(nextCodepoint(text, i));
        if (!g) {
            continue;
        }
        SDL_Surface* s = g->bitmap;
        const int x0 = positions[n];
        const int rows = std::min(height, s->h);
        for (int y = 0; y < rows; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            uint32_t* dst = pixels + y * pitch;
            // Kerning can put a bitmap partly left of the line: with x0 = -2 copying starts at its
            // column 2, which lands in pixel 0. The right side is cut at width.
            for (int x = std::max(0, -x0); x < s->w && x0 + x < width; ++x) {
                const uint32_t a = src[x] >> 24;
                // Kerned bitmaps may overlap, so the stronger ink wins: alpha 0x40 over 0xC0
                // leaves 0xC0, and a letter's empty margin does not erase its neighbour.
                if (a > (dst[x0 + x] >> 24)) {
                    dst[x0 + x] = (a << 24) | 0x00FFFFFFu;
                }
            }
        }
    }
}

} // namespace engine
