/*
 * Builds a sprite of the asked size and lays artwork, score and hashtag over it as children. The
 * factory sets the texture rectangle before it calls prepare(), because prepare() derives its
 * positions and font sizes from the content size.
 */
#include "toolkit/ShareSquare.h"

#include "toolkit/NodeFit.h"

#include "engine/scene/Label.h"
#include "progress/KVUserDefault.h"

#include <cstdio>
#include <string>

namespace plinkzar {

namespace {

constexpr engine::Color3B kScoreColour{255, 255, 255};
constexpr engine::Color3B kHashtagColour{95, 96, 97};

// Fractions of the square's height: font sizes and centres.
constexpr float kScoreFontSize = 0.18f;
// Heights count up from the bottom edge: on a 1000 point square the score is centred at 420 and
// the hashtag at 75.
constexpr float kScoreCentreY = 0.42f;
constexpr float kHashtagFontSize = 0.075f;
constexpr float kHashtagCentreY = 0.075f;

// The best score, the stored "score_0".
int bestScore() {
    char key[16];
    std::snprintf(key, sizeof key, "score_%i", 0);
    return KVUserDefault::getInstance()->getIntegerForKey(key, 0);
}

} // namespace

ShareSquare* ShareSquare::createWithSize(const engine::Size& size) {
    auto* square = new ShareSquare();
    // The qualified call runs the base init without virtual dispatch. On failure the object is not
    // autoreleased yet, so it is deleted directly.
    if (!square->engine::Sprite::init()) {
        delete square;
        return nullptr;
    }
    square->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    square->prepare();
    square->autorelease();
    return square;
}

bool ShareSquare::prepare() {
    const float w = getContentSize().width;
    const float h = getContentSize().height;

    artwork_ = engine::Sprite::create(kArtwork);
    // Only the width is matched: 500x250 artwork on a 1000 point square is scaled by 2 and covers
    // 500 points of its height.
    scaleToWidth(artwork_, w);
    artwork_->setPosition(0.5f * w, 0.5f * h);
    addChild(artwork_);

    // Sixteen bytes hold any 32-bit integer: -2147483648 takes 11 characters and the terminator.
    char figures[16];
    std::snprintf(figures, sizeof figures, "%i", bestScore());
    score_ = engine::Label::createWithTTF(figures, kFont, kScoreFontSize * h);
    score_->setColor(kScoreColour);
    score_->setPosition(0.5f * w, kScoreCentreY * h);
    addChild(score_);

    hashtag_ = engine::Label::createWithTTF(kHashtag, kFont, kHashtagFontSize * h);
    hashtag_->setColor(kHashtagColour);
    hashtag_->setPosition(0.5f * w, kHashtagCentreY * h);
    addChild(hashtag_);
    return true;
}

} // namespace plinkzar
