// A label that keeps its prepared quad shows the part of its texture its
// size asks for: a label cut to a narrower box shows the left part of its
// line where it was (anchored on the left), not the whole line squeezed
// into the box.
#include "HeadlessEngine.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFont = PLINKZAR_BINARY_DIR "/assets/fonts/GIDOLE-REGULAR.OTF";

class KeptLabelQuadTest : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        width_ = 160;
        height_ = 80;
        HeadlessEngine::SetUp();
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        label_ = Label::createWithTTF("8080", kFont, 32);
        label_->setAnchorPoint(Vec2(0.0f, 0.5f));
        label_->setPosition(Vec2(20, 40));
        scene->addChild(label_);
        frames(1);
    }
    // The red channel of the columns x0..x1 (exclusive) of every row.
    std::vector<int> columns(int x0, int x1) const {
        std::vector<int> r;
        for (int y = 0; y < height_; ++y) {
            for (int x = x0; x < x1; ++x) {
                r.push_back(pixel(x, y).r);
            }
        }
        return r;
    }

    Label* label_ = nullptr;
};

TEST_F(KeptLabelQuadTest, ABoxCutNarrowerShowsTheLeftOfTheLineUnsqueezed) {
    drawFrame();
    const Size whole = label_->getContentSize();
    ASSERT_GT(whole.width, 40.0f);
    const int half = static_cast<int>(whole.width * 0.5f);
    const std::vector<int> before = columns(20, 20 + half - 2);
    ASSERT_NE(before, std::vector<int>(before.size(), 0)) << "the line is on screen";

    label_->setContentSize(Size(static_cast<float>(half), whole.height));
    drawFrame();
    EXPECT_EQ(columns(20, 20 + half - 2), before);
    const std::vector<int> right = columns(20 + half + 1, width_);
    EXPECT_EQ(right, std::vector<int>(right.size(), 0)) << "nothing right of the box";
}

} // namespace
