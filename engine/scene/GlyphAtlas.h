// The glyphs of one TrueType font at one pixel size, each rendered once,
// and the text laid out from them: the one-line labels are put together
// from these bitmaps instead of rasterising the whole text again each time
// it changes.
//
// A glyph is rendered by SDL_ttf as a one-letter text (white, blended, the
// full line height, the letter on its baseline), so a line made of them
// stands where SDL_ttf's own rendering of the line would put it. Glyphs
// advance by their own advance plus the kerning of the pair, which is
// measured once per pair as what SDL_ttf's shaping gives two letters over
// their two advances. Shaping keeps kerning to fractions of a pixel where a
// pair rounds it to whole pixels, so in a line of three or more letters a
// letter can stand a pixel away from where SDL_ttf's own line has it; the
// width of the line is the same to that pixel.
//
// Atlases live for the process, one per (font file, pixel size), made on
// first use; each keeps its font open. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    /// The atlas of the font file (a name resolved through FileUtils) at
    /// px pixels, or null when the font cannot be opened (logged once).
    static GlyphAtlas* get(const std::string& fontFile, int px);

    TTF_Font* getFont() const { return font_; }
    /// The height of a line in pixels.
    int getLineHeight() const { return lineHeight_; }

    /// Lays out one line of UTF-8 text: the left edge of each letter's
    /// bitmap (pixels from the line's left) goes into positions, and the
    /// width of the line is returned. False, with nothing laid out, when
    /// the font lacks a letter of it or the text holds a line break.
    bool layout(const std::string& text, std::vector<int>& positions, int& width);
    /// Draws the line laid out above into pixels (ARGB, white, alpha the
    /// ink; pitch in pixels), which it clears first over width x height.
    void compose(const std::string& text, const std::vector<int>& positions, uint32_t* pixels,
                 int pitch, int width, int height);

    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

private:
    struct Glyph {
        SDL_Surface* bitmap = nullptr; // ARGB8888, owned
        int advance = 0;
    };
    explicit GlyphAtlas(TTF_Font* font);
    const Glyph* glyph(uint32_t codepoint);
    int kerning(uint32_t left, uint32_t right);

    TTF_Font* font_;
    int lineHeight_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
};

} // namespace engine
