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
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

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

    void draw(Renderer& renderer, const AffineTransform& transform) override;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Label() = default;

protected:
    void rebuild();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    float maxLineWidth_ = 0.0f;
    TextHAlignment alignment_ = TextHAlignment::Center;
    RefPtr<Texture2D> texture_;
    /// Where the text is drawn inside the content box, in points (y up),
    /// so that its ink is centred there.
    Vec2 inkOffset_;
};

} // namespace engine
