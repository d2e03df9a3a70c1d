// The overlay base: the container rule, the parts made once, the touch
// policy and the scene trace.
#include "app/GameLayer.h"

#include "../toolkit/WidgetFixture.h"

#include "toolkit/KVButton.h"

#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

// One screen size and the container size expected on it. GameLayer::create takes no size, so a
// case sets the size of the fixture's screen and the layer follows it.
struct ContainerCase {
    const char* name;
    engine::Size layer;
    engine::Size container;
};

// GoogleTest prints a parameter with this operator when it reports a case; without it the report
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ContainerCase& c) {
    return out << c.name;
}

class GameLayerContainerTest : public WidgetFixture,
                               public ::testing::WithParamInterface<ContainerCase> {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, since the screen has to have this size when the layer is
        // created.
        width_ = static_cast<int>(GetParam().layer.width);
        height_ = static_cast<int>(GetParam().layer.height);
        WidgetFixture::SetUp();
    }
};

TEST_P(GameLayerContainerTest, IsAPortraitBoxCentredInTheLayer) {
    const ContainerCase& c = GetParam();
    GameLayer* layer = GameLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), c.layer);
    engine::Sprite* container = layer->getContainer();
    // A tolerance, because heights such as 1911.6 have no exact float value. The position below is
    // half of a whole number and is compared exactly.
    EXPECT_NEAR(container->getContentSize().width, c.container.width, 0.01);
    EXPECT_NEAR(container->getContentSize().height, c.container.height, 0.01);
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(container->getPosition(), engine::Vec2(c.layer.width / 2, c.layer.height / 2));
    // No opacity and no texture: the container shows nothing itself and only gives a box to place
    // things in.
    EXPECT_EQ(container->getOpacity(), 0);
    EXPECT_EQ(container->getTexture(), nullptr);
    EXPECT_EQ(container->getLocalZOrder(), GameLayer::kContainerZOrder);
}

// On the phones the container takes the full width and 1.77 times that as height: 1080 * 1.77 =
// 1911.6. On the tablet this would be 1536 * 1.77 = 2718.72, more than the 2048 there are, so the
// height is the limit and the width is 2048 * 9 / 16 = 1152.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GameLayerContainerTest,
    ::testing::Values(ContainerCase{"phone_1080x1920", {1080, 1920}, {1080, 1911.6f}},
                      ContainerCase{"tablet_1536x2048", {1536, 2048}, {1152, 2048}},
                      ContainerCase{"phone_720x1280", {720, 1280}, {720, 1274.4f}},
                      ContainerCase{"phone_540x960", {540, 960}, {540, 955.8f}}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) {
        // The name becomes part of the test's name, so it may hold only letters, digits and
        // underscores, and no two cases may share one.
        return std::string(info.param.name);
    });

// Puts a listener beneath the layers that counts each touch reaching it. A count of 0 means that a
// layer or a button above kept the touch.
class GameLayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        WidgetFixture::SetUp();
        below_ = engine::EventListenerTouchOneByOne::create();
        below_->onTouchBegan = [this](engine::Touch*) {
            ++reachedBelow;
            return true;
        };
        // Priority 1 comes after the listeners of the layers in the scene, so the count grows only
        // for touches they let through.
        input().addEventListenerWithFixedPriority(below_, 1);
    }
    engine::EventListenerTouchOneByOne* below_ = nullptr;
    int reachedBelow = 0;
};

TEST_F(GameLayerTest, GettersMakeEachPartOnceAndAddNothingLater) {
    GameLayer* layer = GameLayer::create();
    // A new layer has no children; each of the four getters makes its part at the first call and
    // adds it to the layer itself.
    engine::Sprite* container = layer->getContainer();
    engine::Sprite* bg = layer->getBg();
    engine::Label* title = layer->getTitleLabel();
    KVButton* back = layer->getBackButton();
    const size_t children = layer->getChildrenCount();
    EXPECT_EQ(children, 4u);
    // Asking again must give the same objects and leave the count at 4. A getter that built its
    // part anew would stack a second one over the first.
    EXPECT_EQ(layer->getContainer(), container);
    EXPECT_EQ(layer->getBg(), bg);
    EXPECT_EQ(layer->getTitleLabel(), title);
    EXPECT_EQ(layer->getBackButton(), back);
    EXPECT_EQ(layer->getChildrenCount(), children);
}

TEST_F(GameLayerTest, PartsSitWhereTheLayoutPutsThem) {
    GameLayer* layer = GameLayer::create();
    engine::Sprite* bg = layer->getBg();
    EXPECT_EQ(bg->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(bg->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(bg->getLocalZOrder(), GameLayer::kBgZOrder);

    engine::Label* title = layer->getTitleLabel();
    EXPECT_EQ(title->getString(), "TITLE X");
    // On a screen 1280 high the font size is 0.03 * 1280 = 38.4 and the title's y is 0.9525 * 1280
    // = 1219.2.
    EXPECT_FLOAT_EQ(title->getFontSize(), 0.03f * 1280);
    EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 0.55f));
    EXPECT_FLOAT_EQ(title->getPositionX(), 360);
    EXPECT_FLOAT_EQ(title->getPositionY(), 0.9525f * 1280);
    EXPECT_EQ(title->getColor(), engine::Color3B::black());
    EXPECT_EQ(title->getLocalZOrder(), GameLayer::kTitleZOrder);

    KVButton* back = layer->getBackButton();
    const float pictureWidth = back->getContentSize().width;
    ASSERT_GT(pictureWidth, 0) << "buttons/back.png is built";
    // The left margin is 0.05 * 720 = 36, and the half width added to it is that of the unscaled
    // picture, although the button is drawn scaled down to 0.035 * 720 = 25.2 wide.
    EXPECT_FLOAT_EQ(back->getPositionX(), 0.05f * 720 + pictureWidth / 2);
    EXPECT_FLOAT_EQ(back->getPositionY(), 0.96f * 1280);
    EXPECT_NEAR(back->getBoundingBox().size.width, 0.035f * 720, 0.01);
    EXPECT_FLOAT_EQ(back->getTouchAreaScaleX(), 4.5f);
    EXPECT_EQ(back->getLocalZOrder(), GameLayer::kBackButtonZOrder);
    EXPECT_EQ(back->getTraceName(), "back");
}

TEST_F(GameLayerTest, DefaultPolicyKeepsEveryTouchFromWhatLiesBeneath) {
    GameLayer* layer = GameLayer::create();
    EXPECT_TRUE(layer->getTouchBlock());
    scene_->addChild(layer);
    // One tap near the corner and one in the middle, since the layer has to keep touches over its
    // whole area and not just where it shows something.
    tap(10, 10);
    tap(360, 640);
    EXPECT_EQ(reachedBelow, 0);

    // The policy can change while the layer is in the scene, and the next touch already follows
    // it.
    layer->setTouchBlock(false);
    tap(360, 640);
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(GameLayerTest, LayerBeneathAnotherIsAskedAfterIt) {
    GameLayer* lower = GameLayer::create();
    GameLayer* upper = GameLayer::create();
    upper->setTouchBlock(false);
    // The z-order decides who is asked first: the upper layer at 2, then the lower one at 1, then
    // the listener beneath.
    scene_->addChild(lower, 1);
    scene_->addChild(upper, 2);
    tap(360, 640);
    EXPECT_EQ(reachedBelow, 0) << "the blocking layer beneath the open one took it";
    lower->setTouchBlock(false);
    tap(360, 640);
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(GameLayerTest, ButtonsOnABlockingLayerStillGetTheirTouches) {
    GameLayer* layer = GameLayer::create();
    scene_->addChild(layer);
    int backs = 0;
    KVButton* back = layer->getBackButton();
    back->setVoidTouchDownCallback([&] { ++backs; });
    tap(back->getPositionX(), back->getPositionY());
    EXPECT_EQ(backs, 1);
    // The button took the touch, so it must not count as passed on either.
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(GameLayerTest, NamedLayerTracesItsArrivalAndDeparture) {
    GameLayer* layer = GameLayer::create();
    layer->setTraceName("menu");
    scene_->addChild(layer);
    layer->removeFromParent();
    // A layer without a trace name leaves no event, which is why the two events below both belong
    // to the menu.
    GameLayer* unnamed = GameLayer::create();
    scene_->addChild(unnamed);
    const auto events = TraceRecorder::events("scene");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("\"name\":\"menu\",\"shown\":true"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("\"name\":\"menu\",\"shown\":false"), std::string::npos) << events[1];
}

TEST_F(GameLayerTest, BaseAnimationsDoNothingAndNeverCallBack) {
    GameLayer* layer = GameLayer::create();
    scene_->addChild(layer);
    bool called = false;
    layer->animateOnEnter();
    // The base drops the callback, so code that waits for the end of an exit animation needs a
    // layer class that overrides this method and calls back.
    layer->animateOnExit([&] { called = true; });
    seconds(2);
    EXPECT_FALSE(called);
    // The animations must not make any of the lazy parts on the way.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

} // namespace
