// Touch and key dispatch: who is asked first, swallowing, listeners that
// must not be asked, and all input switched off.
#include "HeadlessEngine.h"
#include "TraceRecorder.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;
using plinkzar_test::HeadlessEngine;

namespace {

// Handlers append here in the order they run, so comparing the whole vector checks the order of
// calls, calls that must not happen and repeated calls all at once.
struct Recorder {
    std::vector<std::string> events;
};

// Builds a listener that writes "name:phase" into r for each of its three handlers. claim is what
// onTouchBegan returns and swallow is set apart from it, so a test can combine them freely. The
// handlers hold r by reference, so it must outlive every dispatch, but they copy name, since
// callers pass temporaries. Registering the listener is left to the caller.
EventListenerTouchOneByOne* listen(Recorder& r, const std::string& name, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [&r, name, claim](Touch*) {
        r.events.push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [&r, name](Touch*) { r.events.push_back(name + ":moved"); };
    l->onTouchEnded = [&r, name](Touch*) { r.events.push_back(name + ":ended"); };
    return l;
}

} // namespace

class Input : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        bottom = Node::create();
        top = Node::create();
        // The node added first gets the higher z-order, 5 against 1, so the order of adding cannot
        // pass for the order in which the nodes lie.
        scene->addChild(top, 5);
        scene->addChild(bottom, 1);
    }
    EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }

    Scene* scene = nullptr;
    Node* bottom = nullptr;
    Node* top = nullptr;
    // googletest makes a new fixture object for each test, so the record starts empty every time.
    Recorder r;
};

TEST_F(Input, TopMostNodeIsAskedFirstAndSwallowingStopsTheRest) {
    // The lower node's listener is registered first, so asking in order of registration would put
    // "bottom:began" in front and fail.
    input().addEventListenerWithSceneGraphPriority(listen(r, "bottom", true, true), bottom);
    input().addEventListenerWithSceneGraphPriority(listen(r, "top", true, true), top);
    input().dispatchTouchBegan(0, {1, 1});
    input().dispatchTouchMoved(0, {2, 2});
    input().dispatchTouchEnded(0, {2, 2});
    EXPECT_EQ(r.events, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

TEST_F(Input, ClaimWithoutSwallowLetsLowerListenersClaimToo) {
    input().addEventListenerWithSceneGraphPriority(listen(r, "bottom", true, true), bottom);
    // The upper listener claims without swallowing, so the touch has two owners, and its end
    // reaches both in the order in which they were asked.
    input().addEventListenerWithSceneGraphPriority(listen(r, "top", true, false), top);
    input().dispatchTouchBegan(0, {1, 1});
    input().dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"top:began", "bottom:began", "top:ended", "bottom:ended"}));
}

TEST_F(Input, RefusedTouchGoesOnAndItsEndGoesNowhere) {
    input().addEventListenerWithSceneGraphPriority(listen(r, "bottom", true, true), bottom);
    // Swallowing is on but the claim is refused. Swallowing counts only together with a claim, so
    // bottom is still asked, and the end goes to bottom alone.
    input().addEventListenerWithSceneGraphPriority(listen(r, "top", false, true), top);
    input().dispatchTouchBegan(0, {1, 1});
    input().dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(r.events, (std::vector<std::string>{"top:began", "bottom:began", "bottom:ended"}));
}

TEST_F(Input, FixedPrioritiesSurroundTheSceneGraph) {
    // All three refuse the touch so that each gets asked. They are registered as 10, -10, scene
    // graph and must be asked as -10, scene graph, 10: negative priorities come before the nodes,
    // positive ones after.
    input().addEventListenerWithFixedPriority(listen(r, "after", false, true), 10);
    input().addEventListenerWithFixedPriority(listen(r, "before", false, true), -10);
    input().addEventListenerWithSceneGraphPriority(listen(r, "node", false, true), top);
    input().dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(r.events, (std::vector<std::string>{"before:began", "node:began", "after:began"}));
}

TEST_F(Input, InactiveListenersAreNotAsked) {
    // This listener would claim and swallow if it were asked, so a wrong call shows twice: its own
    // entry appears and "bottom:began" is missing. The detached one below works the same way.
    auto* disabled = listen(r, "disabled", true, true);
    disabled->setEnabled(false);
    input().addEventListenerWithSceneGraphPriority(disabled, top);
    Node* detached = Node::create(); // never added to the scene: not running
    input().addEventListenerWithSceneGraphPriority(listen(r, "detached", true, true), detached);
    input().addEventListenerWithSceneGraphPriority(listen(r, "bottom", true, true), bottom);
    input().dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(r.events, (std::vector<std::string>{"bottom:began"}));

    // Removing a node with cleanup removes its listeners.
    bottom->removeFromParent();
    // Drops the entry of the first touch. The disabled and detached listeners are still
    // registered, so the empty record afterwards covers them as well as the removed node.
    r.events.clear();
    input().dispatchTouchBegan(0, {1, 1});
    EXPECT_TRUE(r.events.empty());
}

TEST_F(Input, SwitchedOffInputRefusesNewTouchesAndKeys) {
    input().addEventListenerWithSceneGraphPriority(listen(r, "top", true, true), top);
    auto* keys = EventListenerKeyboard::create();
    // The key code goes into the record, so the "key:6" expected below also pins the value of
    // kKeyBack to 6.
    keys->onKeyReleased = [&](int code) { r.events.push_back("key:" + std::to_string(code)); };
    input().addEventListenerWithSceneGraphPriority(keys, top);

    input().dispatchTouchBegan(0, {1, 1});
    input().setEnabled(false);
    input().dispatchTouchEnded(0, {1, 1}); // a touch already claimed still ends
    input().dispatchTouchBegan(0, {1, 1});
    // This key is dropped, not kept for later: after switching on again only the second release is
    // recorded, giving one "key:6" and not two.
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    input().setEnabled(true);
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    EXPECT_EQ(r.events, (std::vector<std::string>{"top:began", "top:ended", "key:6"}));
}

TEST_F(Input, WhileSwitchedOffOnlyListenersThatIgnoreTheSwitchAreAsked) {
    // The game beneath, and a platform window above it whose listeners
    // ignore the switch.
    input().addEventListenerWithSceneGraphPriority(listen(r, "game", true, true), bottom);
    EventListenerTouchOneByOne* window = listen(r, "window", true, false);
    // The exemption belongs to the single listener, not to its node, so the key listener on the
    // same node sets it again for itself.
    window->setIgnoresInputSwitch(true);
    input().addEventListenerWithSceneGraphPriority(window, top);
    auto* gameKeys = EventListenerKeyboard::create();
    gameKeys->onKeyReleased = [&](int) { r.events.push_back("game:key"); };
    input().addEventListenerWithSceneGraphPriority(gameKeys, bottom);
    auto* windowKeys = EventListenerKeyboard::create();
    windowKeys->setIgnoresInputSwitch(true);
    windowKeys->onKeyReleased = [&](int) { r.events.push_back("window:key"); };
    input().addEventListenerWithSceneGraphPriority(windowKeys, top);

    input().setEnabled(false);
    input().dispatchTouchBegan(0, {1, 1}); // not swallowed: the game would be next
    input().dispatchTouchEnded(0, {1, 1});
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    EXPECT_EQ(r.events, (std::vector<std::string>{"window:began", "window:ended", "window:key"}));
    r.events.clear();
    // With the switch on, the exempt listeners get no special treatment: both sides are asked, the
    // upper node first, though the game's listeners were registered before the window's.
    input().setEnabled(true);
    input().dispatchTouchBegan(0, {1, 1});
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"window:began", "game:began", "window:key", "game:key"}));
}

TEST_F(Input, AHandlerThatSwitchesInputOffStopsTheRestOfThatTouch) {
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [&](Touch*) {
        r.events.push_back("top:began");
        // The switch has to count within a dispatch already under way, not just at its start, so
        // bottom is not asked even though input was on when the touch began.
        input().setEnabled(false);
        return true;
    };
    input().addEventListenerWithSceneGraphPriority(upper, top);
    input().addEventListenerWithSceneGraphPriority(listen(r, "bottom", true, true), bottom);
    input().dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(r.events, (std::vector<std::string>{"top:began"}));
}

TEST_F(Input, EveryRealChangeOfTheSwitchIsTracedOnce) {
    TraceRecorder trace;
    // Of the four calls only the third-to-last and the last change anything: on to on and off to
    // off leave no line, so two lines are expected, false and then true.
    input().setEnabled(true); // already on
    input().setEnabled(false);
    input().setEnabled(false);
    input().setEnabled(true);
    std::vector<std::string> seen;
    for (const std::string& line : TraceRecorder::events("input")) {
        // Keeps the line from the "enabled" field to its end, so whatever precedes it is not
        // compared. A line without the field makes find return npos, and substr then throws, which
        // fails the test.
        seen.push_back(line.substr(line.find("\"enabled\"")));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"\"enabled\":false}", "\"enabled\":true}"}));
}

TEST_F(Input, SwallowingKeyListenerKeepsTheKeyFromThoseBeneath) {
    auto keys = [this](const std::string& name, bool swallow, bool handles) {
        auto* l = EventListenerKeyboard::create();
        l->setSwallowKeys(swallow);
        if (handles) {
            l->onKeyReleased = [this, name](int) { r.events.push_back(name); };
        }
        return l;
    };
    input().addEventListenerWithSceneGraphPriority(keys("bottom", false, true), bottom);
    // A swallowing listener without a handler for the event lets it pass.
    input().addEventListenerWithSceneGraphPriority(keys("deaf", true, false), top);
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    // Kept in a variable so it can be removed again. The three releases then go past the
    // handlerless listener to bottom, stop at this one, and reach bottom once more after its
    // removal.
    EventListenerKeyboard* cover = keys("top", true, true);
    input().addEventListenerWithSceneGraphPriority(cover, top);
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    input().removeEventListener(cover);
    input().dispatchKeyReleased(EventListenerKeyboard::kKeyBack);
    EXPECT_EQ(r.events, (std::vector<std::string>{"bottom", "top", "bottom"}));
}

TEST_F(Input, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    // Made before the upper listener so that the handler there can name it. That handler refuses
    // the touch, so only the removal keeps this one from being asked next.
    EventListenerTouchOneByOne* lower = listen(r, "bottom", true, true);
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [&](Touch*) {
        r.events.push_back("top:began");
        input().removeEventListener(lower);
        return false;
    };
    input().addEventListenerWithSceneGraphPriority(lower, bottom);
    input().addEventListenerWithSceneGraphPriority(upper, top);
    input().dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(r.events, (std::vector<std::string>{"top:began"}));
}
