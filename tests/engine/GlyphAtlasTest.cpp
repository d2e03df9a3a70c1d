// One-line labels are put together from the glyph atlas of their font size:
// the same pixels as SDL_ttf's own rendering of the line, the same size,
// known at once, and the pixels made only when the label is drawn.
#include "HeadlessEngine.h"

#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFont = PLINKZAR_BINARY_DIR "/assets/fonts/GIDOLE-REGULAR.OTF";

using GlyphAtlasTest = plinkzar_test::HeadlessEngine;

// From the sizes of the tile numbers up (26 px and more) the lines are the
// same to the pixel; a smaller font may put a kerned letter a pixel over,
// as shaping keeps kerning to fractions of a pixel.
TEST_F(GlyphAtlasTest, LinesOfOneAndTwoLettersMatchSdlTtfToThePixel) {
    for (int px : {16, 27, 37, 59}) {
        const int allowed = px < 26 ? 4 : 0;
        GlyphAtlas* atlas = GlyphAtlas::get(kFont, px);
        ASSERT_NE(atlas, nullptr);
        std::vector<std::string> texts = {"x3", "+1"};
        for (int i = 0; i < 100; ++i) {
            texts.push_back(std::to_string(i));
        }
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + " at " + std::to_string(px) + " px");
            SDL_Surface* ttf = TTF_RenderUTF8_Blended(atlas->getFont(), text.c_str(),
                                                      SDL_Color{255, 255, 255, 255});
            ASSERT_NE(ttf, nullptr);
            std::vector<int> positions;
            int width = 0;
            ASSERT_TRUE(atlas->layout(text, positions, width));
            EXPECT_EQ(width, ttf->w);
            EXPECT_EQ(atlas->getLineHeight(), ttf->h);
            std::vector<uint32_t> pixels(static_cast<size_t>(width) * ttf->h);
            atlas->compose(text, positions, pixels.data(), width, width, ttf->h);
            int differing = 0;
            for (int y = 0; y < ttf->h && width == ttf->w; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(ttf->pixels) + y * ttf->pitch);
                for (int x = 0; x < width; ++x) {
                    differing += (row[x] >> 24) != (pixels[size_t(y * width + x)] >> 24);
                }
            }
            EXPECT_LE(differing, allowed);
            SDL_FreeSurface(ttf);
        }
    }
}

TEST_F(GlyphAtlasTest, BreaksAndMissingLettersAreNotLaidOut) {
    GlyphAtlas* atlas = GlyphAtlas::get(kFont, 20);
    ASSERT_NE(atlas, nullptr);
    std::vector<int> positions;
    int width = 0;
    EXPECT_FALSE(atlas->layout("two\nlines", positions, width));
    EXPECT_FALSE(atlas->layout("\xE4\xB8\xAD", positions, width)) << "a letter the font lacks";
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(atlas->layout("", positions, width));
    EXPECT_EQ(width, 0);
}

TEST_F(GlyphAtlasTest, ALabelKnowsItsSizeAtOnceAndDrawsItsLatestText) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Label* label = Label::createWithTTF("8", kFont, 40);
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B::white());
    label->setPosition(32, 48);
    scene->addChild(label);
    int w = 0, h = 0;
    TTF_SizeUTF8(GlyphAtlas::get(kFont, 40)->getFont(), "188", &w, &h);
    for (const char* text : {"1", "18", "188"}) {
        label->setString(text); // changed three times between two draws
    }
    EXPECT_EQ(label->getContentSize(), Size(float(w), float(h)));
    drawFrame();
    int lit = 0;
    int left = 64, right = -1;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (pixel(x, y).r >= 128) {
                ++lit;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(right - left + 1, w * 2 / 3) << "all three digits show";
    label->setString("7"); // a shorter text goes into the same texture
    drawFrame();
    int litSeven = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 64; ++x) {
            litSeven += pixel(x, y).r >= 128;
        }
    }
    EXPECT_GT(litSeven, 0);
    EXPECT_LT(litSeven, lit);
}

} // namespace
