// Cached transforms: whatever changes a node's place (its own geometry, an
// ancestor's, its parent) shows in the next conversion, and a drawn sprite
// that moved is drawn where it now is.
#include "HeadlessEngine.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <ostream>

using namespace engine;

namespace {

struct ChangeCase {
    const char* name;
    std::function<void(Node& grand, Node& parent, Node& child, Node& other)> change;
    Vec2 expected; // where the child's origin lands in the world afterwards
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class CachedTransforms : public plinkzar_test::HeadlessEngine,
                         public ::testing::WithParamInterface<ChangeCase> {};

// grand at (100, 0), parent at (10, 0) in it, child at (1, 0) in the parent,
// other (a second parent) at (0, 50): the child's origin is at (111, 0).
TEST_P(CachedTransforms, AChangeAnywhereAboveShowsAtOnce) {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    grand->setPosition(100, 0);
    parent->setPosition(10, 0);
    child->setPosition(1, 0);
    other->setPosition(0, 50);
    grand->addChild(parent);
    grand->addChild(other);
    parent->addChild(child);
    RefPtr<Node> held(grand);
    ASSERT_EQ(child->convertToWorldSpace(Vec2()), Vec2(111, 0)); // cached from here on
    GetParam().change(*grand, *parent, *child, *other);
    const Vec2 world = child->convertToWorldSpace(Vec2());
    EXPECT_NEAR(world.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(world.y, GetParam().expected.y, 1e-4f);
    const Vec2 back = child->convertToNodeSpace(GetParam().expected);
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedTransforms,
    ::testing::Values(
        ChangeCase{
            "own_position", [](Node&, Node&, Node& c, Node&) { c.setPosition(2, 3); }, {112, 3}},
        ChangeCase{
            "parent_moves", [](Node&, Node& p, Node&, Node&) { p.setPositionY(5); }, {111, 5}},
        ChangeCase{
            "grandparent_scales", [](Node& g, Node&, Node&, Node&) { g.setScale(2); }, {122, 0}},
        ChangeCase{"grandparent_turns",
                   [](Node& g, Node&, Node&, Node&) { g.setRotation(90); },
                   {100, -11}},
        ChangeCase{"parent_anchor_with_size",
                   [](Node&, Node& p, Node&, Node&) {
                       p.setContentSize(Size(10, 10));
                       p.setAnchorPoint(Vec2(0.5f, 0.5f));
                   },
                   {106, -5}},
        ChangeCase{"moved_to_another_parent",
                   [](Node&, Node& p, Node& c, Node& o) {
                       c.retain();
                       p.removeChild(&c);
                       o.addChild(&c);
                       c.release();
                   },
                   {101, 50}},
        ChangeCase{"taken_off_the_tree",
                   [](Node&, Node& p, Node& c, Node&) {
                       c.retain();
                       p.removeChild(&c);
                       c.autorelease();
                   },
                   {1, 0}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

using CachedDrawing = plinkzar_test::HeadlessEngine; // a 64 x 96 frame

TEST_F(CachedDrawing, ASpriteThatMovedIsDrawnWhereItIsNow) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Sprite* square = Sprite::create();
    square->setTextureRect(Rect(0, 0, 8, 8));
    square->setColor(Color3B{255, 0, 0});
    square->setPosition(16, 16);
    scene->addChild(square);
    EXPECT_EQ(pixelAt(16, 16).r, 255);
    square->setPosition(48, 48); // the quad it kept is made again
    EXPECT_EQ(pixelAt(16, 16).r, 0);
    EXPECT_EQ(pixelAt(48, 48).r, 255);
    scene->setPosition(-32, 0); // and when an ancestor moves
    EXPECT_EQ(pixelAt(16, 48).r, 255);
    EXPECT_EQ(pixelAt(48, 48).r, 0);
}

} // namespace
