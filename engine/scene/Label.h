// A line (or block) of text in a TrueType font, drawn as one texture.
//
// The text is rendered white at the font size in points and tinted by the
// node's colour, so a colour change costs nothing. The content size is the
// rendered text's size and is known as soon as the text is set, so callers
// can lay out around a label right after setString. A missing font file is
// logged once and the label draws nothing.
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
};

} // namespace engine
