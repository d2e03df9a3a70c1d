// The share picture: its layout in proportion to its size, the best score
// it shows and the order its parts are drawn in.
#include "toolkit/ShareSquare.h"

#include "WidgetFixture.h"

#include "engine/scene/Label.h"
#include "progress/KVUserDefault.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

// Builds ShareSquare at several sizes and reads its parts back through the accessors, without
// saving a picture. One test pins absolute numbers for a side of 1080, and the sized cases check
// the same layout as fractions of the side. The score cases write to KVUserDefault first and
// create the square afterwards, since the label is expected to hold its figures as soon as
// createWithSize() returns.
class ShareSquareTest : public WidgetFixture {};

TEST_F(ShareSquareTest, A1080SquarePutsTheScoreAndTheHashtagWhereThePlayerExpectsThem) {
    ShareSquare* square = ShareSquare::createWithSize({1080, 1080});
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->getContentSize().width, 1080);
    EXPECT_FLOAT_EQ(square->getContentSize().height, 1080);

    engine::Label* score = square->getScoreLabel();
    ASSERT_NE(score, nullptr);
    // The numbers here are fractions of the side: 0.18 * 1080 = 194.4 for the font, 0.42 * 1080 =
    // 453.6 for the height, and 0.075 * 1080 = 81 for both the hashtag's font and its height.
    EXPECT_NEAR(score->getFontSize(), 194.4f, 1e-3f);
    EXPECT_NEAR(score->getPosition().x, 540.0f, 1e-3f);
    EXPECT_NEAR(score->getPosition().y, 453.6f, 1e-3f);
    EXPECT_FLOAT_EQ(score->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(score->getAnchorPoint().y, 0.5f);
    // The outer parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(score->getColor(), (engine::Color3B{255, 255, 255}));

    engine::Label* hashtag = square->getHashtagLabel();
    ASSERT_NE(hashtag, nullptr);
    EXPECT_EQ(hashtag->getString(), "#Plinkzar");
    EXPECT_NEAR(hashtag->getFontSize(), 81.0f, 1e-3f);
    EXPECT_NEAR(hashtag->getPosition().x, 540.0f, 1e-3f);
    EXPECT_NEAR(hashtag->getPosition().y, 81.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hashtag->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(hashtag->getColor(), (engine::Color3B{95, 96, 97}));

    engine::Sprite* artwork = square->getArtwork();
    ASSERT_NE(artwork, nullptr);
    // A sprite can exist without its picture, and a zero width would make the scale check below
    // meaningless.
    ASSERT_GT(artwork->getContentSize().width, 0) << "the built artwork is missing";
    // The picture's own width may differ from the side, so the scaled width is compared. Equal
    // scales on both axes keep its proportions.
    EXPECT_NEAR(artwork->getContentSize().width * artwork->getScaleX(), 1080.0f, 1e-2f);
    EXPECT_FLOAT_EQ(artwork->getScaleX(), artwork->getScaleY());
    EXPECT_NEAR(artwork->getPosition().x, 540.0f, 1e-3f);
    EXPECT_NEAR(artwork->getPosition().y, 540.0f, 1e-3f);
}

TEST_F(ShareSquareTest, TheSquareIsAWhiteRectangleUnderArtworkScoreAndHashtagInThatOrder) {
    ShareSquare* square = ShareSquare::createWithSize({300, 300});
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getTexture(), nullptr) << "an untextured sprite";
    EXPECT_EQ(square->getColor(), (engine::Color3B{255, 255, 255}));
    const auto& children = square->getChildren();
    // Exactly three, because the white rectangle is the square itself and not a child.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], square->getArtwork());
    EXPECT_EQ(children[1], square->getScoreLabel());
    EXPECT_EQ(children[2], square->getHashtagLabel());
}

struct SizeCase {
    const char* name;
    float side;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << c.name;
}

class ShareSquareSizeTest : public ShareSquareTest,
                            public ::testing::WithParamInterface<SizeCase> {};

// At a side of 540, for example, the score's font is 97.2 and its centre stands at a height of
// 226.8.
TEST_P(ShareSquareSizeTest, EveryPartScalesWithTheSquare) {
    const float s = GetParam().side;
    ShareSquare* square = ShareSquare::createWithSize({s, s});
    ASSERT_NE(square, nullptr);
    EXPECT_NEAR(square->getScoreLabel()->getFontSize(), 0.18f * s, 1e-3f);
    EXPECT_NEAR(square->getScoreLabel()->getPosition().x, 0.5f * s, 1e-3f);
    EXPECT_NEAR(square->getScoreLabel()->getPosition().y, 0.42f * s, 1e-3f);
    EXPECT_NEAR(square->getHashtagLabel()->getFontSize(), 0.075f * s, 1e-3f);
    EXPECT_NEAR(square->getHashtagLabel()->getPosition().y, 0.075f * s, 1e-3f);
    engine::Sprite* artwork = square->getArtwork();
    EXPECT_NEAR(artwork->getContentSize().width * artwork->getScaleX(), s, 1e-2f);
    // The score's line box fits well inside the square, between the artwork's
    // title and its challenge line.
    EXPECT_LT(square->getScoreLabel()->getContentSize().height, 0.3f * s);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShareSquareSizeTest,
                         ::testing::Values(SizeCase{"phone_540", 540}, SizeCase{"phone_720", 720},
                                           SizeCase{"phone_1080", 1080},
                                           SizeCase{"tablet_1536", 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScoreCase {
    const char* name;
    // Empty means that the key is not written at all, which is a different case from a stored 0.
    std::optional<int> stored;
    const char* shown;
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) {
    return out << c.name;
}

class ShareSquareScoreTest : public ShareSquareTest,
                             public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ShareSquareScoreTest, ShowsTheStoredBestScoreAsPlainFigures) {
    const ScoreCase& c = GetParam();
    if (c.stored) {
        KVUserDefault::getInstance()->setIntegerForKey("score_0", *c.stored);
    }
    // A decoy under a neighbouring key: a square that read the wrong entry would show 777, which
    // no case expects.
    KVUserDefault::getInstance()->setIntegerForKey("score_1", 777); // not the best score
    ShareSquare* square = ShareSquare::createWithSize({1080, 1080});
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getScoreLabel()->getString(), c.shown);
}

// The seven-figure case also rules out grouping marks, since 1234567 must appear without
// separators.
INSTANTIATE_TEST_SUITE_P(Scores, ShareSquareScoreTest,
                         ::testing::Values(ScoreCase{"none_stored", std::nullopt, "0"},
                                           ScoreCase{"four_figures", 1234, "1234"},
                                           ScoreCase{"seven_figures", 1234567, "1234567"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
