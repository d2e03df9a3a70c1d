// Which overlays keep a touch on an empty part of the screen from the game
// scene beneath them, and what each traces when it comes and goes.
#include "app/GameLayer.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/PauseLayer.h"
#include "app/TutorialLayer.h"

#include "OverlayFixture.h"

#include "engine/input/EventListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Runs overlays from a table through two checks: taps on empty places, counted by a listener on
// the scene beneath, and the trace lines left by adding and then removing the overlay. A table row
// gives the factory to call and the expected answer. Its name also serves twice, as the suffix of
// the test's name and as the text looked for in the trace.
struct PolicyCase {
    const char* name;
    // Called in the test body, once SetUp has prepared the scene; the table itself is built before
    // any fixture exists, so it cannot hold finished overlays.
    std::function<GameLayer*()> create;
    bool blocks;
};

// GoogleTest uses this operator to print the parameter of a failing case by its name.
std::ostream& operator<<(std::ostream& out, const PolicyCase& c) {
    return out << c.name;
}

class OverlayTouchPolicyTest : public OverlayFixture,
                               public ::testing::WithParamInterface<PolicyCase> {
protected:
    void SetUp() override {
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
        // The game scene's own listener: beneath every overlay.
        auto* sceneListener = engine::EventListenerTouchOneByOne::create();
        sceneListener->setSwallowTouches(true);
        sceneListener->onTouchBegan = [this](engine::Touch*) {
            ++reachedScene;
            return true;
        };
        // Tied to the scene node, so an overlay added as its child is offered a touch first and
        // the count rises only for touches that the overlay let through.
        input().addEventListenerWithSceneGraphPriority(sceneListener, scene_);
    }
    int reachedScene = 0;
};

TEST_P(OverlayTouchPolicyTest, EmptyPartsOfTheScreen) {
    GameLayer* overlay = GetParam().create();
    ASSERT_NE(overlay, nullptr);
    scene_->addChild(overlay, 20);
    // Between the widgets of every overlay: the middle of the screen, and
    // low on its left edge.
    tap(0.5f * 540, 0.6f * 960);
    tap(5, 0.3f * 960);
    // Both taps count: "menu" lets them through and expects 2, "pause" holds them back and expects
    // 0. A count of 1 fails either way, as it means the two places were treated differently.
    EXPECT_EQ(reachedScene, GetParam().blocks ? 0 : 2);
}

TEST_P(OverlayTouchPolicyTest, TracesItsArrivalAndDepartureUnderItsName) {
    GameLayer* overlay = GetParam().create();
    ASSERT_NE(overlay, nullptr);
    scene_->addChild(overlay);
    overlay->removeFromParent();
    const auto events = TraceRecorder::events("scene");
    // The assertion stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(events.size(), 2u);
    // The closing quote is part of the text, and "shown" is joined directly behind it below, so
    // the two fields must stand next to each other in this order.
    const std::string name = std::string("\"name\":\"") + GetParam().name + "\"";
    EXPECT_NE(events[0].find(name + ",\"shown\":true"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find(name + ",\"shown\":false"), std::string::npos) << events[1];
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, OverlayTouchPolicyTest,
    ::testing::Values(PolicyCase{"menu", [] { return MainMenu::create(); }, false},
                      PolicyCase{"hud", [] { return HudLayer::create(); }, false},
                      PolicyCase{"pause", [] { return PauseLayer::create(); }, true},
                      PolicyCase{"tutorial", [] { return TutorialLayer::create(); }, true},
                      PolicyCase{"loading", [] { return LoadingLayer::create(); }, true},
                      PolicyCase{"gameover", [] { return Gameover::create(); }, true}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

} // namespace
