// The order in which patterns arrive.
//
// Two sets: beginners (neither the best nor the current score above 200)
// cycle through the sparse patterns 9, 8, 6 (the 5 built into their list is
// never reached, because the sequence is rebuilt when the index reaches the
// limit 3); everyone else gets the full set, which opens with one of six
// easier patterns and one of six others and then alternates two shuffled
// lists of 21 patterns, 44 entries a cycle. The switch to the full set
// happens at the first rebuild after the score passes 200.
//
// The field keeps the state (sequence, index, limit); these functions hold
// the rules. Every draw and shuffle takes its seed from engine::Random, so a
// fixed --seed repeats a run; the list shuffles use a minimal-standard
// generator seeded from it, one per list, both with the same seed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plinkzar {

class PatternSequence {
public:
    static constexpr int kFullSetScore = 200;
    static constexpr int kBeginnerLimit = 3;
    static constexpr int kFullLimit = 45;

    struct Rebuilt {
        std::vector<int> sequence;
        int limit = kBeginnerLimit;
    };

    /// A new sequence for a player with that stored best and current score.
    static Rebuilt rebuild(int bestScore, int score);
    /// The full set drawn with a given seed and given picks (indices into the
    /// two opening groups), for tests.
    static Rebuilt fullSet(uint32_t seed, int firstPick, int secondPick);
    static Rebuilt beginnerSet();

    /// first, second, then A and B alternately; A's and B's first elements
    /// stand aside for first and second when those are given.
    static std::vector<int> interleave(const std::vector<int>& a, const std::vector<int>& b,
                                       std::optional<int> first, std::optional<int> second);

    /// Forward Fisher-Yates with a minimal-standard generator (16807,
    /// 2^31 - 1): element i swaps with one drawn from 0 to i.
    static void shuffle(std::vector<int>& values, uint32_t seed);

    /// A 32-bit seed drawn from engine::Random.
    static uint32_t drawSeed();

    /// Advances the field's sequence state and returns the pattern to place:
    /// rebuilds (through `rebuildNow`) when the index is -1, at the limit or
    /// past the end of the list.
    static int next(std::vector<int>& sequence, int& index, int& limit,
                    const std::function<Rebuilt()>& rebuildNow);
};

} // namespace plinkzar
