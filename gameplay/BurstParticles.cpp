#include "gameplay/BurstParticles.h"

#include "gameplay/NodeSize.h"

#include "engine/actions/Action.h"
#include "engine/actions/EasingTable.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/Lerp.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace plinkzar {

using namespace engine;

namespace {

constexpr float kEaseRate = 2.2f;
constexpr double kTimeEpsilon = FiniteTimeAction::kTimeEpsilon;

// Seconds as an action takes them: negative or not finite is none.
float duration(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// The curves of the flight: out for the move, in-out for the shrink.
const EasingTable& easeOut() {
    static const EasingTable table([](float t) { return std::pow(t, 1.0f / kEaseRate); });
    return table;
}
const EasingTable& easeIn() {
    static const EasingTable table([](float t) { return std::pow(t, kEaseRate); });
    return table;
}
float easeInOut(float t) {
    const float u = 2 * t;
    if (u <= 0 || u >= 2) {
        return t;
    }
    return u < 1 ? 0.5f * easeIn()(u) : 1.0f - 0.5f * easeIn()(2 - u);
}

// Steps the pool once per frame, from the field's place among the actions.
class Driver : public Action {
public:
    explicit Driver(BurstParticles& particles) : particles_(particles) {}
    bool isDone() const override { return false; }
    void step(float dt) override { particles_.advance(dt); }
    Action* clone() const override { return nullptr; }

private:
    BurstParticles& particles_;
};

} // namespace

BurstParticles::BurstParticles(Node& field) : field_(field) {
    auto* driver = new Driver(*this);
    driver_.reset(driver);
    driver->release(); // the RefPtr holds the one reference
    // The curves are sampled before the first burst needs them.
    easeOut();
    easeIn();
}

BurstParticles::~BurstParticles() {
    if (driver_->getTarget()) {
        field_.stopAction(driver_.get());
    }
    for (Particle& p : flying_) {
        p.sprite->release();
    }
    for (Sprite* s : idle_) {
        s->release();
    }
}

void BurstParticles::ensureDriven() {
    // Started with the first burst, and again should the field's actions
    // have been stopped.
    if (!driver_->getTarget()) {
        field_.runAction(driver_.get());
    }
}

Sprite* BurstParticles::take() {
    if (!idle_.empty()) {
        Sprite* s = idle_.back();
        idle_.pop_back();
        return s;
    }
    Sprite* s = Sprite::create();
    s->retain();
    return s;
}

Sprite* BurstParticles::launch(Sprite* s, const Vec2& centre, int z, const Flight& flight) {
    s->setOpacity(255);
    s->setVisible(true);
    s->setPosition(centre);
    field_.addChild(s, z);
    Particle p;
    p.sprite = s;
    p.start = centre;
    p.target = flight.target;
    p.startScaleX = s->getScaleX();
    p.startScaleY = s->getScaleY();
    p.startOpacity = s->getOpacity();
    p.moveTime = duration(flight.moveTime);
    p.shrinkTime = duration(flight.shrinkTime);
    p.fadeTime = duration(flight.fadeTime);
    p.total = std::max({p.moveTime, p.shrinkTime, p.fadeTime});
    flying_.push_back(p);
    ensureDriven();
    return s;
}

Sprite* BurstParticles::square(const Vec2& centre, float side, const Color3B& color, int z,
                               const Flight& flight) {
    Sprite* s = take();
    s->setTexture(static_cast<Texture2D*>(nullptr));
    s->setTextureRect(Rect(0, 0, side, side));
    s->setScale(1.0f);
    s->setColor(color);
    return launch(s, centre, z, flight);
}

Sprite* BurstParticles::dot(const Vec2& centre, float width, const Color3B& color, int z,
                            const Flight& flight) {
    Sprite* s = take();
    Texture2D* circle = Director::getInstance().getTextureCache().addImage("circle_0.png");
    if (circle) {
        s->setTexture(circle);
    } else {
        s->setTexture(std::string("circle_0.png")); // missing: an empty sprite, as ever
    }
    s->setScale(1.0f);
    scaleToWidth(*s, width);
    s->setColor(color);
    return launch(s, centre, z, flight);
}

void BurstParticles::advance(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < flying_.size(); ++i) {
        Particle& p = flying_[i];
        if (std::isfinite(dt) && dt > 0) {
            p.elapsed += dt;
        }
        if (p.elapsed + kTimeEpsilon >= p.total) {
            // Over: off the field in this frame, back to the pool.
            p.sprite->removeFromParentAndCleanup(true);
            idle_.push_back(p.sprite);
            continue;
        }
        // The progress of each part as the sequence and the spawn of the
        // engine's actions work it out, float and double steps alike.
        const float sequence = static_cast<float>(p.elapsed / p.total);
        const double time = static_cast<double>(sequence) * p.total;
        const float local = std::min(static_cast<float>(time / p.total), 1.0f);
        const double spawnTime = static_cast<double>(local) * p.total;
        auto part = [&](float length) {
            if (length >= p.total) {
                return local;
            }
            if (length <= 0 || spawnTime + kTimeEpsilon >= length) {
                return 1.0f;
            }
            return static_cast<float>(spawnTime / length);
        };
        Sprite* s = p.sprite;
        s->setPosition(lerp::point(p.start, p.target, easeOut()(part(p.moveTime))));
        const float shrink = easeInOut(part(p.shrinkTime));
        s->setScale(lerp::value(p.startScaleX, 0.0f, shrink),
                    lerp::value(p.startScaleY, 0.0f, shrink));
        if (p.fadeTime > 0) {
            s->setOpacity(lerp::channel(p.startOpacity, 0, part(p.fadeTime)));
        }
        flying_[kept++] = p;
    }
    flying_.resize(kept);
}

} // namespace plinkzar
