#include "gameplay/BurstParticles.h"

#include "engine/actions/Action.h"
#include "engine/actions/EasingTable.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/Lerp.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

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
float easeInOut(const EasingTable& in, float t) {
    const float u = 2 * t;
    if (u <= 0 || u >= 2) {
        return t;
    }
    return u < 1 ? 0.5f * in(u) : 1.0f - 0.5f * in(2 - u);
}

// Steps the particles once per frame, from the field's place among the
// actions.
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
}

void BurstParticles::ensureDriven() {
    // Started with the first burst, and again should the field's actions
    // have been stopped.
    if (!driver_->getTarget()) {
        field_.runAction(driver_.get());
    }
}

BurstParticles::Layer& BurstParticles::layer(int z) {
    for (Layer& l : layers_) {
        if (l.z == z) {
            // Put back should someone have taken it off the field.
            if (l.batch->getParent() != &field_) {
                l.batch->removeFromParentAndCleanup(true);
                field_.addChild(l.batch.get(), z);
            }
            return l;
        }
    }
    Layer& l = layers_.emplace_back();
    l.z = z;
    l.batch.reset(QuadBatch::create());
    field_.addChild(l.batch.get(), z);
    return l;
}

void BurstParticles::launch(Layer& l, const QuadBatch::Quad& quad, const Flight& flight) {
    Motion m;
    m.start = quad.position;
    m.target = flight.target;
    m.startScaleX = quad.scaleX;
    m.startScaleY = quad.scaleY;
    const float move = duration(flight.moveTime);
    const float shrink = duration(flight.shrinkTime);
    const float fade = duration(flight.fadeTime);
    const float total = std::max({move, shrink, fade});
    m.total = total;
    m.inverseTotal = total > 0 ? 1.0 / m.total : 0.0;
    auto part = [total](float length) {
        Part p;
        p.whole = length >= total;
        p.instant = length <= 0;
        p.length = length;
        p.ratio = length > 0 ? static_cast<double>(total) / static_cast<double>(length) : 0.0;
        return p;
    };
    m.move = part(move);
    m.shrink = part(shrink);
    m.fade = part(fade);
    m.fades = fade > 0;
    l.batch->getQuads().push_back(quad);
    l.motions.push_back(m);
    ensureDriven();
}

void BurstParticles::square(const Vec2& centre, float side, const Color3B& color, int z,
                            const Flight& flight) {
    QuadBatch::Quad q;
    q.position = centre;
    q.size = Size(side, side);
    q.color = color;
    launch(layer(z), q, flight);
}

void BurstParticles::dot(const Vec2& centre, float width, const Color3B& color, int z,
                         const Flight& flight) {
    Layer& l = layer(z);
    QuadBatch::Quad q;
    q.position = centre;
    q.color = color;
    Texture2D* circle = Director::getInstance().getTextureCache().addImage("circle_0.png");
    q.texture = l.batch->addTexture(circle);
    if (circle) {
        q.size = circle->getContentSize();
        // Sized to the width with a uniform scale (a picture of no width
        // keeps the unit scale).
        if (q.size.width > 0) {
            q.scaleX = q.scaleY = width / q.size.width;
        }
    }
    launch(l, q, flight);
}

void BurstParticles::advance(float dt) {
    const double step = std::isfinite(dt) && dt > 0 ? dt : 0.0;
    const EasingTable& out = easeOut();
    const EasingTable& in = easeIn();
    for (Layer& l : layers_) {
        std::vector<QuadBatch::Quad>& quads = l.batch->getQuads();
        size_t kept = 0;
        for (size_t i = 0; i < l.motions.size(); ++i) {
            Motion& m = l.motions[i];
            m.elapsed += step;
            if (m.elapsed + kTimeEpsilon >= m.total) {
                continue; // over: off the field in this frame
            }
            // The progress of the whole flight and of each part, as the
            // sequence and the spawn of the engine's actions work it out.
            const float whole = static_cast<float>(m.elapsed * m.inverseTotal);
            const double spawnTime = static_cast<double>(whole) * m.total;
            auto progress = [whole, spawnTime](const Part& p) {
                if (p.whole) {
                    return whole;
                }
                if (p.instant || spawnTime + kTimeEpsilon >= p.length) {
                    return 1.0f;
                }
                return static_cast<float>(static_cast<double>(whole) * p.ratio);
            };
            const float shrunk = progress(m.shrink);
            if (shrunk == 1.0f) {
                continue; // shrunk to nothing: it cannot show again
            }
            QuadBatch::Quad& q = quads[i];
            q.position = lerp::point(m.start, m.target, out(progress(m.move)));
            const float shrink = easeInOut(in, shrunk);
            q.scaleX = lerp::value(m.startScaleX, 0.0f, shrink);
            q.scaleY = lerp::value(m.startScaleY, 0.0f, shrink);
            if (m.fades) {
                q.opacity = lerp::channel(255, 0, progress(m.fade));
            }
            if (kept != i) {
                l.motions[kept] = m;
                quads[kept] = q;
            }
            ++kept;
        }
        l.motions.resize(kept);
        quads.resize(kept);
    }
}

size_t BurstParticles::getFlyingCount() const {
    size_t n = 0;
    for (const Layer& l : layers_) {
        n += l.motions.size();
    }
    return n;
}

const QuadBatch* BurstParticles::getBatch(int z) const {
    for (const Layer& l : layers_) {
        if (l.z == z) {
            return l.batch.get();
        }
    }
    return nullptr;
}

} // namespace plinkzar
