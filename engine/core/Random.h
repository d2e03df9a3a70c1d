// The one source of randomness. Every random draw and shuffle of the game goes
// through it, so that a fixed seed (--seed) repeats a run exactly. Without a
// seed it starts from the clock.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random& getInstance();

    void seed(uint64_t seed);
    /// Seeds from the clock; the seed used is returned (and can be logged).
    uint64_t seedFromClock();
    uint64_t getSeed() const { return seed_; }

    /// Uniform integer in [lo, hi], both included. hi < lo yields lo.
    int intInRange(int lo, int hi);
    /// Uniform float in [0, 1).
    float unit();
    std::mt19937_64& generator() { return gen_; }

private:
    Random();
    std::mt19937_64 gen_;
    uint64_t seed_ = 0;
};

} // namespace engine
