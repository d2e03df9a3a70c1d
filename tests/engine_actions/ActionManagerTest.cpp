// The action manager: tags, stopping, pausing with the node's life in the
// scene, and the awkward cases of actions that stop actions, run actions or
// remove nodes while the manager steps them.
#include "ActionFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Manager = ActionFixture;

Action* tagged(Action* action, int tag) {
    action->setTag(tag);
    return action;
}

TEST_F(Manager, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* first = node->runAction(tagged(MoveBy::create(1, Vec2(1, 0)), 1));
    Action* other = node->runAction(tagged(FadeOut::create(1), 2));
    Action* second = node->runAction(tagged(RotateBy::create(1, 90), 1));
    Action* third = node->runAction(tagged(ScaleTo::create(1, 2), 1));
    EXPECT_EQ(node->getActionByTag(1), first);
    EXPECT_EQ(node->getActionByTag(2), other);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    node->stopActionByTag(1); // the first with the tag only
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(1), second);

    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getActionByTag(2), other);
    (void)third;
}

TEST_F(Manager, AStoppedActionIsNotSteppedAgainAndForgetsItsTarget) {
    Node* node = addNode();
    RefPtr<Action> move(node->runAction(MoveBy::create(1, Vec2(60, 0))));
    frames(10);
    node->stopAction(move.get());
    EXPECT_EQ(move->getTarget(), nullptr);
    const Vec2 at = node->getPosition();
    frames(10);
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, StoppingByTagWhileItRunsAsTheLoopOfTheDangerLine) {
    // The game-over line: start the blink tagged 1 unless it runs; stop it later.
    Node* line = addNode();
    auto startBlink = [&] {
        if (!line->getActionByTag(1)) {
            line->runAction(tagged(RepeatForever::create(Sequence::create(
                                       FadeTo::create(0.035f, 170), DelayTime::create(0.125f),
                                       FadeTo::create(0.35f, 0))),
                                   1));
        }
    };
    startBlink();
    frames(3);
    startBlink();
    EXPECT_EQ(line->getNumberOfRunningActions(), 1u);
    line->stopActionByTag(1);
    line->runAction(FadeOut::create(0.1f));
    line->setOpacity(0);
    frames(10);
    EXPECT_EQ(line->getOpacity(), 0);
    EXPECT_EQ(line->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ActionsStepInTheOrderTheyWereAdded) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> order;
    b->runAction(CallFunc::create([&] { order.push_back("b1"); }));
    a->runAction(CallFunc::create([&] { order.push_back("a1"); }));
    b->runAction(CallFunc::create([&] { order.push_back("b2"); }));
    frames(1);
    // Node by node (in the order each got its first action), then in order added.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "a1"}));
}

TEST_F(Manager, ANodeOffTheSceneHoldsItsActionsUntilItEnters) {
    RefPtr<Node> node(Node::create());
    node->runAction(MoveTo::create(0.5f, Vec2(10, 0)));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene_->addChild(node.get());
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(Manager, LeavingTheScenePausesAndReenteringResumes) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    frames(30);
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    scene_->addChild(node);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(Manager, RemoveSelfRemovesTheNodeWithCleanup) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    bool after = false;
    node->runAction(FadeOut::create(10.0f)); // another action of the node, stopped by the cleanup
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    frames(5);
    EXPECT_EQ(node->getParent(), scene_);
    frames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(after); // the cleanup stopped the sequence itself
}

TEST_F(Manager, ANodeThatRemovesItselfIsFreedSafely) {
    // Owned by its parent alone: the removal drops the last reference while
    // its own action is still in its step.
    std::vector<Node*> nodes;
    for (int i = 0; i < 20; ++i) {
        nodes.push_back(addNode());
    }
    frames(1); // the autorelease pool lets go: the parent owns the nodes alone
    for (Node* node : nodes) {
        node->runAction(Sequence::create(FadeOut::create(0.05f), RemoveSelf::create(),
                                         MoveBy::create(1, Vec2(1, 1))));
        node->runAction(MoveBy::create(1, Vec2(1, 0)));
    }
    frames(10);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ACallbackMayKeepUsingItsNodeAfterRemovingIt) {
    // The node's last reference goes with the removal; it stays valid until
    // its actions' step is over.
    Node* node = addNode();
    frames(1); // the autorelease pool lets go: the parent owns the node alone
    bool hidden = false;
    node->runAction(CallFunc::create([node, &hidden] {
        node->removeFromParent();
        node->setVisible(false);
        hidden = !node->isVisible();
    }));
    frames(2);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Manager, ACallbackThatStopsALaterActionPreventsItsStep) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(CallFunc::create([&] { b->stopAllActions(); }));
    b->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(1);
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ACallbackThatStopsItsOwnNodeAndRunsANewAction) {
    // "stop the actions of TAP TO SHOOT and fade it out in 0.25 s, then remove it"
    Node* label = addNode();
    label->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                          label->stopAllActions();
                                          label->runAction(Sequence::create(FadeOut::create(0.25f),
                                                                            RemoveSelf::create()));
                                      }),
                                      MoveBy::create(1, Vec2(50, 0))));
    frames(3);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(label->getOpacity(), 255); // the new action takes its first step next frame
    EXPECT_EQ(label->getPositionX(), 0.0f);
    frames(15);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Manager, AnActionMayStopItselfFromItsCallback) {
    Node* node = addNode();
    int calls = 0;
    Action* loop = nullptr;
    loop = node->runAction(RepeatForever::create(CallFunc::create([&] {
        if (++calls == 3) {
            node->stopAction(loop);
        }
    })));
    frames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, RemovingAnotherNodeDuringAStepFreesItSafely) {
    Node* doomed = addNode();
    Node* killer = addNode();
    doomed->runAction(MoveBy::create(1, Vec2(1, 0)));
    killer->runAction(CallFunc::create([&] { doomed->removeFromParent(); }));
    doomed->runAction(MoveBy::create(1, Vec2(0, 1)));
    frames(2);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, RemoveAllActionsDuringAStepStopsEverything) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(CallFunc::create([&] { manager().removeAllActions(); }));
    b->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(2);
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, DelayedActionsOfAReplacedSceneAreDropped) {
    // "The delayed actions run as an action sequence on the scene, so they are
    // dropped if the scene is replaced."
    bool called = false;
    scene_->runAction(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { called = true; })));
    frames(5);
    Director::getInstance().replaceScene(Scene::create());
    frames(30);
    EXPECT_FALSE(called);
}

} // namespace
