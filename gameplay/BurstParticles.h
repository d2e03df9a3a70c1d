// The particles of the field's bursts: one pool of sprites, children of the
// field while they fly, and one loop that moves them all each frame.
//
// A particle starts at a centre and flies to its target (eased out at rate
// 2.2) while it shrinks to nothing (eased in and out at rate 2.2), and may
// fade out over a time of its own; it is taken off the field when the
// longest of the three is over. Frame by frame it shows what the engine's
// actions showed for the same motion (a spawn of the three in a sequence
// with a remove): the same progress of each part, computed the same way,
// from the same frame on (the first move comes in the frame after it was
// made, at the start of the frame, as actions do), gone in the same frame.
// Only the curves differ: they are read from tables (EasingTable) instead
// of computed with pow, to a few millionths.
//
// The loop runs as one action on the field, so it keeps the engine clock
// as actions do: on while the round is paused or over, stopped while the
// field is off the running scene. A sprite that lands goes back to the pool
// and flies again in a later burst (added anew, so it is drawn as a new
// sprite would be); the pool holds a reference to each of its sprites, and
// lets go of them with the field.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {
class Action;
class Node;
class Sprite;
class Texture2D;
} // namespace engine

namespace plinkzar {

class BurstParticles {
public:
    /// How one particle flies (seconds; fadeTime 0: no fade).
    struct Flight {
        engine::Vec2 target;
        float moveTime = 0;
        float shrinkTime = 0;
        float fadeTime = 0;
    };

    explicit BurstParticles(engine::Node& field);
    ~BurstParticles();
    BurstParticles(const BurstParticles&) = delete;
    BurstParticles& operator=(const BurstParticles&) = delete;

    /// A plain square of that side and colour at centre, z-order z.
    engine::Sprite* square(const engine::Vec2& centre, float side, const engine::Color3B& color,
                           int z, const Flight& flight);
    /// A "circle_0.png" dot of that width and colour at centre, z-order z.
    engine::Sprite* dot(const engine::Vec2& centre, float width, const engine::Color3B& color,
                        int z, const Flight& flight);

    /// Moves every particle by dt seconds and takes off those whose time
    /// is over. The field's action calls it once per frame.
    void advance(float dt);

    /// Particles in flight, and sprites waiting in the pool (tests).
    size_t getFlyingCount() const { return flying_.size(); }
    size_t getIdleCount() const { return idle_.size(); }

private:
    struct Particle {
        engine::Sprite* sprite = nullptr;
        engine::Vec2 start;
        engine::Vec2 target;
        float startScaleX = 1;
        float startScaleY = 1;
        uint8_t startOpacity = 255;
        float moveTime = 0;
        float shrinkTime = 0;
        float fadeTime = 0;
        float total = 0;
        double elapsed = 0;
    };

    engine::Sprite* take();
    engine::Sprite* launch(engine::Sprite* sprite, const engine::Vec2& centre, int z,
                           const Flight& flight);
    void ensureDriven();

    engine::Node& field_;
    engine::RefPtr<engine::Action> driver_;
    std::vector<Particle> flying_;
    std::vector<engine::Sprite*> idle_; // each retained by the pool
};

} // namespace plinkzar
