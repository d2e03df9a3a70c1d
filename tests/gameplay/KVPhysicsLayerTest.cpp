// The physics layer: stepping per frame, synchronisation of sprites and
// bodies, contact delivery after the Steps, and removal at the end.
#include "FieldFixture.h"

#include "gameplay/KVPhysicsLayer.h"
#include "gameplay/KVPhysicsSprite.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

struct Call {
    std::string kind; // "begin" or "end"
    KVPhysicsSprite* a;
    KVPhysicsSprite* b;
};

class RecordingLayer : public KVPhysicsLayer {
public:
    static RecordingLayer* create() { return engine::createAndInit<RecordingLayer>(); }
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2,
                                  KVPhysicsContact) override {
        calls.push_back({"begin", a, b});
        if (onBegin) {
            onBegin(a, b);
        }
    }
    void collisionContactDidEnd(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2,
                                KVPhysicsContact) override {
        calls.push_back({"end", a, b});
    }
    std::vector<Call> calls;
    std::function<void(KVPhysicsSprite*, KVPhysicsSprite*)> onBegin;
};

class PhysicsLayerTest : public EngineWithData {
protected:
    void SetUp() override {
        EngineWithData::SetUp();
        layer_ = RecordingLayer::create();
        held_.reset(layer_);
    }

    /// A sprite on the layer with a static box body carrying it.
    KVPhysicsSprite* addBodySprite(b2BodyType type = b2_staticBody) {
        KVPhysicsSprite* sprite = KVPhysicsSprite::create();
        layer_->addChild(sprite);
        b2BodyDef def;
        def.type = type;
        b2Body* body = layer_->getWorld()->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 1.0f);
        setPhysicsSprite(body, sprite);
        sprite->setBody(body);
        return sprite;
    }

    KVPhysicsContact record(KVPhysicsSprite* a, KVPhysicsSprite* b) {
        KVPhysicsContact c;
        c.fixtureA = a->getBody()->GetFixtureList();
        c.fixtureB = b->getBody()->GetFixtureList();
        return c;
    }

    RecordingLayer* layer_ = nullptr;
    engine::RefPtr<RecordingLayer> held_;
};

struct StepCase {
    const char* name;
    float frameTime;
    int steps;
    float stepSize;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsStepTest : public PhysicsLayerTest, public ::testing::WithParamInterface<StepCase> {};

// A free body under gravity (0, -1) gains -(steps x step size) m/s,
// which tells the number of Steps and their time step apart.
TEST_P(PhysicsStepTest, StepsPerFrame) {
    const StepCase& c = GetParam();
    KVPhysicsSprite* sprite = addBodySprite(b2_dynamicBody);
    // Gentle gravity, so that Box2D's cap on the travel per Step stays out.
    layer_->getWorld()->SetGravity(b2Vec2(0.0f, -1.0f));
    layer_->update(c.frameTime);
    EXPECT_NEAR(sprite->getBody()->GetLinearVelocity().y, -1.0f * c.steps * c.stepSize, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsStepTest,
    ::testing::Values(StepCase{"SixtiethGivesTwoSteps", 1.0f / 60.0f, 2, 1.0f / 60.0f},
                      StepCase{"HundredTwentiethGivesOne", 1.0f / 120.0f, 1, 1.0f / 120.0f},
                      StepCase{"LongFrameClampedToQuarter", 1.0f, 30, 0.25f},
                      StepCase{"TinyFrameWaits", 1.0f / 480.0f, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLayerTest, SpriteFollowsBodyWithRotationSign) {
    KVPhysicsSprite* sprite = addBodySprite();
    sprite->getBody()->SetTransform(b2Vec2(2.0f, 3.0f), 0.5f);
    layer_->update(0);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 64.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 96.0f);
    EXPECT_NEAR(sprite->getRotation(), -0.5f * 57.29578f, 1e-3f);
    EXPECT_EQ(sprite->getPreviousPosition(), sprite->getPosition());
}

TEST_F(PhysicsLayerTest, BodyFollowingSpriteIsDraggedEveryFrame) {
    KVPhysicsSprite* sprite = addBodySprite();
    sprite->setBodyFollowsSprite(true);
    for (float x : {32.0f, 64.0f, 160.0f}) {
        sprite->setPosition(x, 16.0f);
        sprite->setRotation(90.0f);
        layer_->update(0);
        EXPECT_FLOAT_EQ(sprite->getBody()->GetPosition().x, x / 32.0f);
        EXPECT_FLOAT_EQ(sprite->getBody()->GetPosition().y, 0.5f);
        EXPECT_NEAR(sprite->getBody()->GetAngle(), -90.0f * 0.017453292f, 1e-5f);
    }
}

// Where a still sprite's body belongs is kept once the body was found there;
// whatever happens in between, the body is where the sprite's place and
// rotation say after every update, also when moved behind the sprite's back
// (Box2D turns a static body's -0 angle into +0 when a ball hits it early in
// a Step).
struct PlacedCase {
    const char* name;
    void (*change)(KVPhysicsSprite&);
};
void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}
class PhysicsPlacedTest : public PhysicsLayerTest,
                          public ::testing::WithParamInterface<PlacedCase> {};

TEST_P(PhysicsPlacedTest, TheBodyStandsWhereTheSpriteSaysAfterEveryUpdate) {
    const PlacedCase& c = GetParam();
    KVPhysicsSprite* sprite = addBodySprite();
    sprite->setBodyFollowsSprite(true);
    sprite->setPosition(64.0f, 32.0f);
    sprite->setRotation(0.0f); // the body's angle is -0
    layer_->update(0);         // puts the body there
    layer_->update(0);         // finds it there: the place is kept
    b2Body* body = sprite->getBody();
    ASSERT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    ASSERT_TRUE(std::signbit(body->GetAngle()));
    EXPECT_TRUE(sprite->hasBodyPlace());

    body->SetTransform(b2Vec2(7.0f, 9.0f), 0.0f); // behind the sprite's back
    c.change(*sprite);
    layer_->update(0);
    const engine::Vec2 at = sprite->getPosition();
    EXPECT_EQ(body->GetPosition(), b2Vec2(at.x / 32.0f, at.y / 32.0f));
    const float angle = -sprite->getRotation() * 0.017453292f;
    EXPECT_EQ(std::signbit(body->GetAngle()), std::signbit(angle));
    EXPECT_FLOAT_EQ(body->GetAngle(), angle);
    EXPECT_EQ(sprite->getPreviousPosition(), at);
    layer_->update(0);
    EXPECT_TRUE(sprite->hasBodyPlace());
    EXPECT_EQ(body->GetPosition(), b2Vec2(at.x / 32.0f, at.y / 32.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsPlacedTest,
    ::testing::Values(PlacedCase{"NothingChanged", [](KVPhysicsSprite&) {}},
                      PlacedCase{"Moved", [](KVPhysicsSprite& s) { s.setPosition(96.0f, 48.0f); }},
                      PlacedCase{"Turned", [](KVPhysicsSprite& s) { s.setRotation(90.0f); }},
                      PlacedCase{"BodyMovedThroughTheSprite",
                                 [](KVPhysicsSprite& s) {
                                     s.setBodyPosition({300.0f, 300.0f});
                                 }},
                      PlacedCase{"TypeChangeAsked",
                                 [](KVPhysicsSprite& s) {
                                     s.setPendingBodyType(PendingBodyType::Static);
                                 }},
                      PlacedCase{"PreviousPositionSetElsewhere",
                                 [](KVPhysicsSprite& s) {
                                     s.setPreviousPosition({1.0f, 1.0f});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A sprite whose body goes the other way forgets the body's place: the
// sprite then follows the body.
TEST_F(PhysicsLayerTest, ASpriteSwitchedToFollowItsBodyForgetsThePlace) {
    KVPhysicsSprite* sprite = addBodySprite();
    sprite->setBodyFollowsSprite(true);
    sprite->setPosition(64.0f, 32.0f);
    layer_->update(0);
    sprite->setBodyFollowsSprite(false);
    EXPECT_FALSE(sprite->hasBodyPlace());
    sprite->getBody()->SetTransform(b2Vec2(3.0f, 4.0f), 0.0f);
    layer_->update(0);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 96.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 128.0f);
}

// Both ways between sprite and body, a point goes through the world and
// back: on a layer at the origin (where no product is taken) and on a moved
// one, the result is the same to the bit, negative zeros included.
struct PlaceCase {
    const char* name;
    engine::Vec2 layerAt;
    float x; // sprite or body position in points, y is 16
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}
class PhysicsPlaceTest : public PhysicsLayerTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    static engine::Vec2 throughWorld(const engine::Node& layer, engine::Vec2 p) {
        return layer.getWorldToNodeTransform().apply(layer.getNodeToWorldTransform().apply(p));
    }
    static void expectSameBits(engine::Vec2 got, engine::Vec2 want) {
        EXPECT_EQ(std::signbit(got.x), std::signbit(want.x));
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(std::signbit(got.y), std::signbit(want.y));
        EXPECT_EQ(got.y, want.y);
    }
};

TEST_P(PhysicsPlaceTest, ConversionsMatchThePointThroughTheWorld) {
    const PlaceCase& c = GetParam();
    layer_->setPosition(c.layerAt);
    KVPhysicsSprite* dragged = addBodySprite();
    dragged->setBodyFollowsSprite(true);
    dragged->setPosition(c.x, 16.0f);
    KVPhysicsSprite* carried = addBodySprite(b2_dynamicBody);
    carried->getBody()->SetGravityScale(0.0f);
    carried->getBody()->SetTransform(b2Vec2(c.x / 32.0f, 0.5f), 0.0f);
    layer_->update(0);
    const b2Vec2 body = dragged->getBody()->GetPosition();
    const engine::Vec2 want = throughWorld(*layer_, {c.x, 16.0f});
    expectSameBits({body.x * 32.0f, body.y * 32.0f}, want);
    expectSameBits(carried->getPosition(), throughWorld(*layer_, {c.x, 16.0f}));
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsPlaceTest,
                         ::testing::Values(PlaceCase{"AtOriginNegativeZero", {0, 0}, -0.0f},
                                           PlaceCase{"AtOriginFraction", {0, 0}, 100.37f},
                                           PlaceCase{"MovedNegativeZero", {10.5f, -3}, -0.0f},
                                           PlaceCase{"MovedFraction", {10.5f, -3}, 100.37f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLayerTest, PendingBodyTypeAppliedOnce) {
    KVPhysicsSprite* sprite = addBodySprite();
    sprite->setPendingBodyType(PendingBodyType::Dynamic);
    layer_->update(0);
    EXPECT_EQ(sprite->getBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(sprite->getPendingBodyType(), PendingBodyType::None);
}

TEST_F(PhysicsLayerTest, ContactsDeliveredInOrderAndSpriteLessBodiesDropped) {
    KVPhysicsSprite* a = addBodySprite();
    KVPhysicsSprite* b = addBodySprite();
    KVPhysicsSprite* c = addBodySprite();
    KVPhysicsSprite* bare = addBodySprite();
    setPhysicsSprite(bare->getBody(), nullptr); // a body that carries no sprite

    KvContactListener* listener = layer_->getContactListener();
    listener->queueBegin(record(a, b));
    listener->queueBegin(record(bare, a)); // dropped silently
    listener->queueBegin(record(c, a));
    listener->queueBegin(record(b, c));
    listener->queueEnd(record(a, c));
    layer_->update(0);

    ASSERT_EQ(layer_->calls.size(), 4u);
    EXPECT_EQ(layer_->calls[0].kind, "begin");
    EXPECT_EQ(layer_->calls[0].a, a);
    EXPECT_EQ(layer_->calls[0].b, b);
    EXPECT_EQ(layer_->calls[1].a, c);
    EXPECT_EQ(layer_->calls[2].a, b);
    EXPECT_EQ(layer_->calls[2].b, c);
    EXPECT_EQ(layer_->calls[3].kind, "end");
    EXPECT_TRUE(listener->getBeginContacts().empty());
    EXPECT_TRUE(listener->getEndContacts().empty());
}

TEST_F(PhysicsLayerTest, FixtureUserDataNamesTheBeginSide) {
    KVPhysicsSprite* a = addBodySprite();
    KVPhysicsSprite* b = addBodySprite();
    KVPhysicsSprite* part = KVPhysicsSprite::create();
    layer_->addChild(part);
    a->getBody()->GetFixtureList()->GetUserData().pointer = reinterpret_cast<uintptr_t>(part);
    layer_->getContactListener()->queueBegin(record(a, b));
    layer_->getContactListener()->queueEnd(record(a, b));
    layer_->update(0);
    ASSERT_EQ(layer_->calls.size(), 2u);
    EXPECT_EQ(layer_->calls[0].a, part); // begin: the fixture's own sprite
    EXPECT_EQ(layer_->calls[1].a, a);    // end: always the body's
}

TEST_F(PhysicsLayerTest, RemovalDuringDeliveryWaitsForTheEndOfTheUpdate) {
    KVPhysicsSprite* a = addBodySprite();
    KVPhysicsSprite* b = addBodySprite();
    b->retain();
    int seenWithBody = 0;
    layer_->onBegin = [&](KVPhysicsSprite*, KVPhysicsSprite* other) {
        if (other->getBody()) {
            ++seenWithBody;
        }
        other->removeBodyAndSprite();
    };
    layer_->getContactListener()->queueBegin(record(a, b));
    layer_->getContactListener()->queueBegin(record(a, b));
    const int bodies = layer_->getWorld()->GetBodyCount();
    layer_->update(0);

    EXPECT_EQ(seenWithBody, 2); // still there for the rest of the delivery
    EXPECT_EQ(layer_->getWorld()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(b->getBody(), nullptr);
    EXPECT_FALSE(b->isRemoveBodyPending());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_NE(a->getBody(), nullptr);
    b->release();
}

TEST_F(PhysicsLayerTest, DestroyedBodiesLeaveNoEndRecordsBehind) {
    // Two dynamic boxes on one spot touch after the first Step; destroying
    // one makes Box2D report the contact's end with fixtures that die with
    // it, which must never reach the next delivery.
    KVPhysicsSprite* a = addBodySprite(b2_dynamicBody);
    KVPhysicsSprite* b = addBodySprite(b2_dynamicBody);
    layer_->getWorld()->SetGravity(b2Vec2(0, 0));
    layer_->update(1.0f / 60.0f);
    ASSERT_TRUE(std::any_of(layer_->calls.begin(), layer_->calls.end(),
                            [](const Call& c) { return c.kind == "begin"; }));
    b->removeBodyAndSprite();
    layer_->update(1.0f / 60.0f);
    EXPECT_TRUE(layer_->getContactListener()->getEndContacts().empty());
    layer_->calls.clear();
    layer_->update(1.0f / 60.0f);
    EXPECT_TRUE(layer_->calls.empty());
    EXPECT_NE(a->getBody(), nullptr);
}

TEST_F(PhysicsLayerTest, RemoveBodyKeepsTheSpriteAndWithoutBodyIsHarmless) {
    KVPhysicsSprite* a = addBodySprite();
    KVPhysicsSprite* plain = KVPhysicsSprite::create();
    layer_->addChild(plain);
    a->removeBody();
    plain->removeBody();
    layer_->update(1.0f / 60.0f);
    EXPECT_EQ(a->getBody(), nullptr);
    EXPECT_EQ(a->getParent(), layer_);
    EXPECT_EQ(plain->getParent(), layer_);
}

// A sprite that leaves while the physics stands still (its body still
// waiting for removal) must not leave the body pointing at it.
TEST_F(PhysicsLayerTest, ASpriteThatDiesBeforeItsBodyIsForgottenByTheBody) {
    KVPhysicsSprite* a = addBodySprite();
    KVPhysicsSprite* b = addBodySprite();
    b2Body* body = b->getBody();
    b->removeBody();
    b->removeFromParent();
    frames(1); // the frame's autorelease pool lets go of it
    EXPECT_EQ(physicsSpriteOf(body), nullptr);
    layer_->getContactListener()->queueBegin(KVPhysicsContact{
        a->getBody()->GetFixtureList(), body->GetFixtureList(), nullptr, nullptr, {}});
    layer_->update(1.0f / 60.0f);
    EXPECT_TRUE(layer_->calls.empty()) << "a contact with it is dropped";
}

TEST_F(PhysicsLayerTest, BoundedMoveStepsOrLandsOnTarget) {
    KVPhysicsSprite* s = KVPhysicsSprite::create();
    s->setPosition(0, 0);
    s->updateMove(0.5f, {100, 0}, 20); // step 10
    EXPECT_FLOAT_EQ(s->getPositionX(), 10.0f);
    s->updateMove(1.0f, {100, 0}, 500); // step past the target
    EXPECT_EQ(s->getPosition(), engine::Vec2(100, 0));
    s->updateMove(1.0f, {0, 0}, 0); // no step
    EXPECT_EQ(s->getPosition(), engine::Vec2(100, 0));
}

TEST_F(PhysicsLayerTest, ContainerIsNineBySixteen) {
    engine::Size c = layer_->getContainer()->getContentSize();
    EXPECT_FLOAT_EQ(c.width, 720.0f);
    EXPECT_FLOAT_EQ(c.height, 720.0f * 1.77f);
    EXPECT_EQ(layer_->getContainer()->getOpacity(), 0);
}

} // namespace

namespace {

TEST_F(PhysicsLayerTest, MasslessDynamicBodiesGetUnitMassAndBounce) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* ball = layer_->getWorld()->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.restitution = 1;
    ball->CreateFixture(&fixture);
    ASSERT_EQ(ball->GetMass(), 0.0f);

    b2BodyDef wallDef;
    wallDef.position.Set(2.0f, 0.0f);
    b2Body* wall = layer_->getWorld()->CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(0.1f, 5.0f);
    wall->CreateFixture(&box, 0.0f);

    layer_->getWorld()->SetGravity(b2Vec2(0, 0));
    ball->SetLinearVelocity(b2Vec2(6.0f, 0.0f));
    for (int i = 0; i < 30; ++i) {
        layer_->update(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(ball->GetMass(), 1.0f);
    EXPECT_LT(ball->GetLinearVelocity().x, 0.0f); // bounced off the wall
    EXPECT_LT(ball->GetPosition().x, 2.0f);
}

// Each body is checked once, at the first update after it was made: a
// massless ball made later, or made after the newest body went, still gets
// its unit mass; a body given a mass of its own keeps it.
TEST_F(PhysicsLayerTest, BodiesMadeLaterAreGivenUnitMassOnce) {
    auto massless = [this] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = layer_->getWorld()->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        body->CreateFixture(&circle, 0.0f);
        return body;
    };
    layer_->update(1.0f / 60.0f);
    b2Body* later = massless();
    layer_->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(later->GetMass(), 1.0f);
    b2MassData heavy{5.0f, b2Vec2_zero, 0.0f};
    later->SetMassData(&heavy);
    layer_->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(later->GetMass(), 5.0f) << "checked once, not every update";

    KVPhysicsSprite* newest = addBodySprite();
    layer_->update(1.0f / 60.0f);
    newest->removeBody();
    layer_->update(1.0f / 60.0f); // the newest body seen goes
    b2Body* afterRemoval = massless();
    layer_->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(afterRemoval->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(later->GetMass(), 5.0f);
}

} // namespace
