// A bare Box2D world that shadows the world of a playing field, for the
// benchmarks that set the field's frame against the Box2D work inside it.
//
// It starts as a copy of the field's world (every body with its fixtures,
// mass, velocity and state) and, after each field frame, follow() replays
// into it what the field did to its world outside the Steps: bodies made
// (new patterns, powerup balls) and destroyed (collected, broken), the lead
// ball's launches and landings (a body switched on takes the field body's
// place and velocity; one switched off stops), the gravity, and fixtures
// turned into sensors and back.
//
// The tiles' descent is Box2D work the field cannot do without, so it
// belongs to the baseline: step() first moves each shadow whose field body
// moved since the last frame, the cheapest way Box2D has, and then takes
// the frame's two Steps of 1/60 s. With TileMotion::Transform a tile stays
// a static body moved by SetTransform once per frame (Box2D rebuilds a
// proxy only when the tile leaves its fattened box); with
// TileMotion::Kinematic it becomes a kinematic body whose velocity covers
// the same distance over the two Steps, which Box2D moves, and
// synchronises, in every Step, each in an island of its own.
//
// Between launches the shadow of the lead ball flies on its own (the field's
// speed-ups at tile hits are not replayed), so it bounces through the same
// board under the same gravity for as many frames as the field's ball does:
// the same volleys, not the same bits.
//
// Ownership: the shadow bodies belong to the bare world, which this object
// owns; it listens to the field world's body destruction while it lives
// (the field world must outlive it).
#pragma once

#include "gameplay/KVPhysicsSprite.h"

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plinkzar {

enum class TileMotion { Transform, Kinematic };

class BareWorld : private b2DestructionListener {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 12;
    static constexpr int kPositionIterations = 8;

    explicit BareWorld(b2World& field, TileMotion motion = TileMotion::Transform)
        : field_(field), bare_(field.GetGravity()), motion_(motion) {
        field_.SetDestructionListener(this);
        follow();
    }
    ~BareWorld() override { field_.SetDestructionListener(nullptr); }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    /// Replays what the field did to its world since the last call.
    void follow() {
        for (b2Body* gone : destroyed_) {
            auto it = shadows_.find(gone);
            if (it != shadows_.end()) {
                bare_.DestroyBody(it->second.body);
                shadows_.erase(it);
            }
        }
        destroyed_.clear();
        bare_.SetGravity(field_.GetGravity());
        for (b2Body* b = field_.GetBodyList(); b; b = b->GetNext()) {
            auto it = shadows_.find(b);
            if (it == shadows_.end()) {
                shadows_.emplace(b, makeShadow(*b));
                continue;
            }
            update(*b, it->second);
        }
    }

    /// The Box2D work of one field frame: the tiles' moves, then two Steps
    /// of 1/60 s.
    void step() {
        for (const Move& m : moves_) {
            m.body->SetTransform(m.position, m.angle);
        }
        moves_.clear();
        bare_.Step(kStep, kVelocityIterations, kPositionIterations);
        bare_.Step(kStep, kVelocityIterations, kPositionIterations);
    }

    b2World& getWorld() { return bare_; }
    size_t getBodyCount() const { return shadows_.size(); }

private:
    struct Shadow {
        b2Body* body = nullptr;
        b2Vec2 lastPosition;
        bool enabled = false;
    };
    struct Move {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };

    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { destroyed_.insert(fixture->GetBody()); }

    Shadow makeShadow(b2Body& b) {
        b2BodyDef def;
        def.type =
            motion_ == TileMotion::Kinematic && movesWithSprite(b) ? b2_kinematicBody : b.GetType();
        def.position = b.GetPosition();
        def.angle = b.GetAngle();
        def.linearVelocity = b.GetLinearVelocity();
        def.angularVelocity = b.GetAngularVelocity();
        def.enabled = b.IsEnabled();
        def.awake = b.IsAwake();
        def.bullet = b.IsBullet();
        def.fixedRotation = b.IsFixedRotation();
        def.gravityScale = b.GetGravityScale();
        b2Body* shadow = bare_.CreateBody(&def);
        // Fixtures are listed newest first; made in reverse they keep the order.
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
            fixtures.push_back(f);
        }
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
            b2FixtureDef fd;
            fd.shape = (*it)->GetShape();
            fd.density = (*it)->GetDensity();
            fd.friction = (*it)->GetFriction();
            fd.restitution = (*it)->GetRestitution();
            fd.isSensor = (*it)->IsSensor();
            fd.filter = (*it)->GetFilterData();
            shadow->CreateFixture(&fd);
        }
        if (b.GetType() == b2_dynamicBody) {
            b2MassData mass;
            b.GetMassData(&mass);
            shadow->SetMassData(&mass);
        }
        return Shadow{shadow, b.GetPosition(), b.IsEnabled()};
    }

    // Tiles and pickups carry their sprite's position into their bodies;
    // walls, floor and arc stand still.
    static bool movesWithSprite(b2Body& b) {
        const KVPhysicsSprite* sprite = physicsSpriteOf(&b);
        return sprite && sprite->getBodyFollowsSprite();
    }

    void update(b2Body& b, Shadow& s) {
        const bool enabled = b.IsEnabled();
        if (enabled != s.enabled) {
            if (enabled && b.GetType() == b2_dynamicBody) {
                // A launch: the ball leaves where the field's does.
                s.body->SetTransform(b.GetPosition(), b.GetAngle());
                s.body->SetLinearVelocity(b.GetLinearVelocity());
            }
            s.body->SetEnabled(enabled);
            s.enabled = enabled;
        }
        if (s.body->GetType() == b2_staticBody && b.GetType() == b2_staticBody &&
            (b.GetPosition() != s.body->GetPosition() || b.GetAngle() != s.body->GetAngle())) {
            moves_.push_back({s.body, b.GetPosition(), b.GetAngle()});
        } else if (s.body->GetType() == b2_kinematicBody) {
            b2Vec2 v = b.GetType() == b2_kinematicBody
                           ? b.GetLinearVelocity()
                           : (1.0f / (2.0f * kStep)) * (b.GetPosition() - s.lastPosition);
            if (v != s.body->GetLinearVelocity()) {
                s.body->SetLinearVelocity(v);
            }
        }
        s.lastPosition = b.GetPosition();
        b2Fixture* f = b.GetFixtureList();
        b2Fixture* g = s.body->GetFixtureList();
        for (; f && g; f = f->GetNext(), g = g->GetNext()) {
            if (f->IsSensor() != g->IsSensor()) {
                g->SetSensor(f->IsSensor());
            }
        }
    }

    b2World& field_;
    b2World bare_;
    std::unordered_map<b2Body*, Shadow> shadows_;
    std::unordered_set<b2Body*> destroyed_;
    std::vector<Move> moves_;
    TileMotion motion_;
};

} // namespace plinkzar
