// The square picture a player shares: the share artwork scaled to the
// square's width, the best score in large white figures across the middle
// and the hashtag in grey near the bottom edge.
//
// Everything is laid out in proportion to the square's own size (W, H), so
// the same picture can be made at any resolution: the score's font is
// 0.18 H, centred at (0.5 W, 0.42 H); the hashtag's 0.075 H, centred at
// (0.5 W, 0.075 H). The square itself is a plain white rectangle under the
// artwork, so the picture is opaque even where the artwork is missing.
//
// The best score is read once, when the picture is made ("score_0" of the
// enciphered store, 0 when absent), and written as a plain integer without
// separators. A picture or font that cannot be loaded is logged once by
// the engine; the square still lays out and draws what it has.
//
// Sizes are in points. Ownership: the factory returns an autoreleased
// picture; the artwork and the labels are its children.
#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

namespace plinkzar {

class ShareSquare : public engine::Sprite {
public:
    static constexpr const char* kArtwork = "share/share_image.jpg";
    static constexpr const char* kFont = "fonts/GIDOLE-REGULAR.OTF";
    static constexpr const char* kHashtag = "#Plinkzar";

    /// A picture of `size` points; null when the base sprite fails.
    static ShareSquare* createWithSize(const engine::Size& size);

    /// Adds the artwork, the score and the hashtag; called once by the factory.
    virtual bool prepare();

    /// The parts (owned by the picture; null before prepare).
    engine::Sprite* getArtwork() const { return artwork_; }
    engine::Label* getScoreLabel() const { return score_; }
    engine::Label* getHashtagLabel() const { return hashtag_; }

public:
    /// Prefer the factory; the constructor leaves the object uninitialised.
    ShareSquare() = default;

private:
    engine::Sprite* artwork_ = nullptr;
    engine::Label* score_ = nullptr;
    engine::Label* hashtag_ = nullptr;
};

} // namespace plinkzar
