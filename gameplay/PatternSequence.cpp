/*
 * Decides which pattern number comes next. The caller keeps sequence, index and limit and passes
 * them to next, which reads the entry at the index or, at the end of a cycle, replaces the
 * sequence and limit through the callback. rebuild picks between the two sets by score; fullSet
 * makes two lists, shuffles them and weaves them together behind two chosen openers.
 */
#include "gameplay/PatternSequence.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <random>

namespace plinkzar {

namespace {

constexpr std::array<int, 6> kFirstGroup = {6, 27, 19, 9, 5, 14};
constexpr std::array<int, 6> kSecondGroup = {1, 2, 17, 20, 21, 24};
constexpr std::array<int, 17> kRestA = {0,  32, 7,  8,  10, 11, 15, 28, 22,
                                        29, 42, 45, 41, 33, 35, 37, 38};
constexpr std::array<int, 17> kRestB = {3,  4,  12, 13, 16, 18, 23, 25, 26,
                                        44, 40, 43, 30, 31, 34, 36, 39};

template <size_t N, size_t M>
std::vector<int> listWithout(const std::array<int, N>& group, int pick,
                             const std::array<int, M>& rest) {
    std::vector<int> out;
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<int>(i) != pick) {
            out.push_back(group[i]);
        }
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace

uint32_t PatternSequence::drawSeed() {
    return static_cast<uint32_t>(engine::Random::getInstance().generator()());
}

void PatternSequence::shuffle(std::vector<int>& values, uint32_t seed) {
    std::minstd_rand0 generator(seed);
    // Starting at 1 leaves an empty or one-element list as it is.
    for (size_t i = 1; i < values.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(values[i], values[pick(generator)]);
    }
}

std::vector<int> PatternSequence::interleave(const std::vector<int>& a, const std::vector<int>& b,
                                             std::optional<int> first, std::optional<int> second) {
    std::vector<int> out;
    size_t ia = 0;
    size_t ib = 0;
    // With both openers given, a[0] and b[0] are skipped: two lists of 22 give 2 + 21 + 21 = 44
    // entries, and two shuffled patterns sit out that cycle. Without openers, {9, 6} and {8, 5}
    // give 9, 8, 6, 5.
    for (size_t k = 0; k <= a.size() + b.size(); ++k) {
        if (k == 0 && first) {
            out.push_back(*first);
            ++ia;
        } else if (k == 1 && second) {
            out.push_back(*second);
            ++ib;
        } else if (k % 2 == 1) {
            if (ib < b.size()) {
                out.push_back(b[ib++]);
            }
        } else if (ia < a.size()) {
            out.push_back(a[ia++]);
        }
    }
    return out;
}

PatternSequence::Rebuilt PatternSequence::beginnerSet() {
    return {interleave({9, 6}, {8, 5}, std::nullopt, std::nullopt), kBeginnerLimit};
}

PatternSequence::Rebuilt PatternSequence::fullSet(uint32_t seed, int firstPick, int secondPick) {
    firstPick = std::clamp(firstPick, 0, static_cast<int>(kFirstGroup.size()) - 1);
    secondPick = std::clamp(secondPick, 0, static_cast<int>(kSecondGroup.size()) - 1);
    std::vector<int> a = listWithout(kFirstGroup, firstPick, kRestA);
    std::vector<int> b = listWithout(kSecondGroup, secondPick, kRestB);
    // Both lists have 5 + 17 = 22 entries, so the same seed makes the same swaps in both.
    shuffle(a, seed);
    shuffle(b, seed);
    return {interleave(a, b, kFirstGroup[static_cast<size_t>(firstPick)],
                       kSecondGroup[static_cast<size_t>(secondPick)]),
            kFullLimit};
}

PatternSequence::Rebuilt PatternSequence::rebuild(int bestScore, int score) {
    if (bestScore <= kFullSetScore && score <= kFullSetScore) {
        return beginnerSet();
    }
    auto& random = engine::Random::getInstance();
    // The order of the draws matters for repeatable runs: first pick, second pick, then the
    // shuffle seed.
    int firstPick = random.intInRange(0, static_cast<int>(kFirstGroup.size()) - 1);
    int secondPick = random.intInRange(0, static_cast<int>(kSecondGroup.size()) - 1);
    return fullSet(drawSeed(), firstPick, secondPick);
}

int PatternSequence::next(std::vector<int>& sequence, int& index, int& limit,
                          const std::function<Rebuilt()>& rebuildNow) {
    const bool inRange = index >= 0 && static_cast<size_t>(index) < sequence.size();
    int entry = inRange ? sequence[static_cast<size_t>(index)] : 0;
    // The full set has 44 entries and a limit of 45, so its cycle ends when the index runs off the
    // list; the beginner set ends at its limit, index 3, with one entry unread.
    if (index == -1 || index == limit || !inRange) {
        Rebuilt rebuilt = rebuildNow();
        sequence = std::move(rebuilt.sequence);
        limit = rebuilt.limit;
        // An empty rebuilt list yields pattern 0, and the next call rebuilds again because index 1
        // is out of range.
        entry = sequence.empty() ? 0 : sequence.front();
        index = 0;
    }
    ++index;
    return entry;
}

} // namespace plinkzar
