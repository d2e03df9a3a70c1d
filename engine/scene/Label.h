// A line (or block) of text in a TrueType font, drawn as one texture.
//
// The text is rendered white at the font size in points and tinted by the
// node's colour, so a colour change costs nothing. The content size is the
// rendered text's size and is known as soon as the text is set, so callers
// can lay out around a label right after setString. A missing font file is
// logged once and the label draws nothing.
//
// The text is placed so that its ink, not its line box, is centred in the
// content box, so a label anchored at (0.5, 0.5) shows its digits centred
// on its position, as a player expects of a number on a tile:
// - Vertically, the ink runs from the top of the digits on the first line
//   to the baseline of the last line. The top of the digits is the height
//   of "4" above the baseline in the font's glyph metrics (flat top, flat
//   foot; the font's ascent if it has no "4"). A line box holds more above
//   the digits' top (the ascent is for accents) than below the baseline, so
//   without this the digits sat above the middle (by 4 px for a 37 px font).
//   The centre comes from the font, not from the string, so a label keeps
//   its height when its text changes and letters share the digits' line.
// - Horizontally, the ink is the columns the rendered text covers at least
//   half (side bearings differ from glyph to glyph).
// The content size stays the line box, so layouts built on it are unchanged;
// only the drawing moves, by at most a few pixels.
//
// A line of text (no wrapping, no line break, every letter in the font) is
// put together from the glyph atlas of its font size (GlyphAtlas), and only
// when it is drawn: setString lays the line out at once (its size is known)
// and the pixels follow at the next draw, so a number that changes several
// times between two frames is put together once, and a label that is never
// drawn never. The label keeps its texture and writes each new line into it
// while it fits. Wrapped and broken text is rendered whole by SDL_ttf.
// Either way the label keeps the renderer's command for its quad while it
// neither moves nor changes (see Sprite; draw is final for the same
// reason).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/PreparedQuad.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// Wraps lines at width (0: no wrapping).
    void setMaxLineWidth(float width);
    void setAlignment(TextHAlignment alignment);
    /// The part of the texture shown follows the size: a size set from
    /// outside has the quad made anew, the part included.
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& transform) final;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Label() { drawKind_ = DrawKind::Label; }

protected:
    void rebuild();
    /// Puts the laid-out line together into the label's texture.
    void composeLine();

    // The texture and the prepared quad first, as in Sprite.
    RefPtr<Texture2D> texture_;

private:
    // The last quad command and what it was made from.
    PreparedQuad quad_;

protected:
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    float maxLineWidth_ = 0.0f;
    TextHAlignment alignment_ = TextHAlignment::Center;
    /// Where the text is drawn inside the content box, in points (y up),
    /// so that its ink is centred there.
    Vec2 inkOffset_;

private:
    friend class DrawList;

    /// draw with the node's own draw transform (see Sprite). A quad that
    /// fits has its pixels: every change of text invalidates it.
    void drawOwn(Renderer& renderer) {
        if (!quad_.drawIfFits(*this, texture_.get(), renderer, color_, opacity_)) {
            Label::draw(renderer, getDrawTransform());
        }
    }

    // A line from the glyph atlas: where each letter goes, and whether the
    // texture still shows an older text.
    bool atlasLine_ = false;
    bool pixelsStale_ = false;
    std::vector<int> glyphPositions_;
    // The texture's size in pixels when the label made it for its lines
    // (0: the texture is SDL_ttf's rendering, or none).
    int capacityW_ = 0;
    int capacityH_ = 0;
    /// Makes quad_ anew for transform t (apart from draw, as in Sprite).
    [[gnu::noinline]] void prepareQuad(Renderer& renderer, const AffineTransform& t);
};

} // namespace engine
