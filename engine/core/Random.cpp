/*
 * Keeps one generator and the seed it last got; seed() sets both, so getSeed() matches the running
 * sequence.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

Random& Random::getInstance() {
    static Random r;
    return r;
}

Random::Random() {
    seedFromClock();
}

void Random::seed(uint64_t s) {
    seed_ = s;
    gen_.seed(s);
}

uint64_t Random::seedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<uint64_t>(now));
    return seed_;
}

int Random::intInRange(int lo, int hi) {
    // An empty or one-value range makes no draw, so the generator does not advance.
    if (hi <= lo) {
        return lo;
    }
    std::uniform_int_distribution<int> d(lo, hi);
    return d(gen_);
}

float Random::unit() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(gen_);
}

} // namespace engine
