// The particles of the field's bursts: flat arrays of their flights, drawn
// by one QuadBatch per z-order on the field, and one loop that moves them
// all each frame.
//
// A particle starts at a centre and flies to its target (eased out at rate
// 2.2) while it shrinks to nothing (eased in and out at rate 2.2), and may
// fade out over a time of its own. Frame by frame it shows what the
// engine's actions showed for the same motion (a spawn of the three in a
// sequence with a remove): the same progress of each part, from the same
// frame on (the first move comes in the frame after it was made, at the
// start of the frame, as actions do). It is taken off the field as soon as
// it has shrunk to nothing (at scale 0 nothing of it could show any more,
// however far it still had to fly or fade), at the latest when the longest
// of the three is over. The curves are read from
// tables (EasingTable) instead of computed with pow, to a few millionths,
// and the progress of each part is a product with reciprocals worked out at
// the launch instead of the actions' quotients, which round alike.
//
// Drawing: the particles of one z-order are the quads of one batch, in the
// order they were launched, so they lie over one another as sprites added
// one by one did. The batch is added to the field at that z-order with the
// first burst of it and stays; sprites of that z-order added to the field
// later lie over all its particles (a particle used to lie over what was
// added before its own burst only).
//
// The loop runs as one action on the field, so it keeps the engine clock
// as actions do: on while the round is paused or over, stopped while the
// field is off the running scene. The arrays keep their room, so a steady
// stream of bursts allocates nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/scene/QuadBatch.h"

#include <vector>

namespace engine {
class Action;
class Node;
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
    void square(const engine::Vec2& centre, float side, const engine::Color3B& color, int z,
                const Flight& flight);
    /// A "circle_0.png" dot of that width and colour at centre, z-order z
    /// (nothing shows, for as long, if the picture is missing).
    void dot(const engine::Vec2& centre, float width, const engine::Color3B& color, int z,
             const Flight& flight);

    /// Moves every particle by dt seconds and takes off those whose time
    /// is over. The field's action calls it once per frame.
    void advance(float dt);

    /// Particles in flight.
    size_t getFlyingCount() const;
    /// The batch that draws the particles of z-order z, null before the
    /// first of them (tests).
    const engine::QuadBatch* getBatch(int z) const;

private:
    // The progress of a part as a multiple of the whole flight's, or one
    // of the two special cases.
    struct Part {
        double ratio = 0;     // total / length
        double length = 0;    // seconds
        bool whole = false;   // as long as the flight: its progress is the flight's
        bool instant = false; // no length: done at once
    };
    struct Motion {
        engine::Vec2 start;
        engine::Vec2 target;
        float startScaleX = 1;
        float startScaleY = 1;
        double total = 0;
        double inverseTotal = 0;
        double elapsed = 0;
        Part move, shrink, fade;
        bool fades = false;
    };
    struct Layer {
        int z = 0;
        engine::RefPtr<engine::QuadBatch> batch;
        std::vector<Motion> motions; // motions[i] moves batch quad i
    };

    Layer& layer(int z);
    void launch(Layer& layer, const engine::QuadBatch::Quad& quad, const Flight& flight);
    void ensureDriven();

    engine::Node& field_;
    engine::RefPtr<engine::Action> driver_;
    std::vector<Layer> layers_; // one per z-order in use: a couple
};

} // namespace plinkzar
