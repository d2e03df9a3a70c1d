// Labels centre the ink of their text on their anchor: a number on a tile
// sits in the middle of the tile, not a few pixels above it.
#include "HeadlessEngine.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <ostream>
#include <string>

using namespace engine;

namespace {

const std::string kFont = PLINKZAR_BINARY_DIR "/assets/fonts/GIDOLE-REGULAR.OTF";

struct InkCase {
    const char* text;
    float fontSize;
    Vec2 position;
};
void PrintTo(const InkCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at " << c.fontSize << " px, (" << c.position.x << ", "
        << c.position.y << ")";
}

class LabelInk : public plinkzar_test::HeadlessEngine,
                 public ::testing::WithParamInterface<InkCase> {
protected:
    void SetUp() override {
        width_ = 160;
        height_ = 120;
        HeadlessEngine::SetUp();
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    // The box of the pixels at least half covered by white text on black,
    // in pixel centres (y up); false when there is no ink.
    bool inkBox(float box[4]) const {
        const int w = width_, h = height_;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (pixel(x, y).r >= 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        box[0] = x0 + 0.5f, box[1] = y0 + 0.5f, box[2] = x1 + 0.5f, box[3] = y1 + 0.5f;
        return x1 >= 0;
    }

    Scene* scene_ = nullptr;
};

TEST_P(LabelInk, InkIsCentredOnTheAnchor) {
    const InkCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, kFont, c.fontSize);
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getContentSize().width, 0) << "font missing: " << kFont;
    label->setColor(Color3B::white());
    label->setPosition(c.position);
    scene_->addChild(label);
    drawFrame();
    float box[4];
    ASSERT_TRUE(inkBox(box));
    // The ink's extent is measured to the pixel, so its middle to half a
    // pixel; the label is drawn on whole pixels, another half.
    EXPECT_NEAR((box[0] + box[2]) * 0.5f, c.position.x, 1.0f) << "horizontally";
    EXPECT_NEAR((box[1] + box[3]) * 0.5f, c.position.y, 1.0f) << "vertically";
}

INSTANTIATE_TEST_SUITE_P(
    TileNumbers, LabelInk,
    ::testing::Values(InkCase{"4", 37, {80, 60}}, InkCase{"1", 37, {80.5f, 60.5f}},
                      InkCase{"17", 37, {79.3f, 61.7f}}, InkCase{"250", 59, {80, 60}},
                      InkCase{"7", 59, {80.25f, 59.75f}}, InkCase{"36", 16, {40.6f, 30.2f}},
                      InkCase{"108", 26, {100, 40}}));

TEST_F(LabelInk, ContentSizeIsTheLineBoxAndTextChangesKeepTheLine) {
    // Layouts built on a label's size are unchanged; "7" and "x7" share
    // the digits' line, so a label does not jump when its text changes.
    Label* label = Label::createWithTTF("7", kFont, 37);
    ASSERT_NE(label, nullptr);
    const float lineHeight = label->getContentSize().height;
    label->setColor(Color3B::white());
    label->setPosition(80, 60);
    scene_->addChild(label);
    drawFrame();
    float seven[4];
    ASSERT_TRUE(inkBox(seven));
    label->setString("x7");
    EXPECT_EQ(label->getContentSize().height, lineHeight);
    drawFrame();
    float x7[4];
    ASSERT_TRUE(inkBox(x7));
    EXPECT_NEAR(x7[1], seven[1], 0.01f) << "same baseline";
    EXPECT_NEAR(x7[3], seven[3], 0.01f) << "same digit top";
}

} // namespace
