/*
 * Draws the pickup types of a pattern and shuffles the cells they go on; PatternFeed pairs the two
 * lists by index.
 */
#include "gameplay/PatternPickups.h"

#include "engine/core/Random.h"

#include <random>

namespace plinkzar {

std::vector<BLOCK_TYPE> PatternPickups::draw(bool powerupPattern, bool& powerupAfterContinue) {
    auto& random = engine::Random::getInstance();
    std::vector<BLOCK_TYPE> pickups = {BLOCK_TYPE_BALL, BLOCK_TYPE_COIN};
    if (random.intInRange(1, 100) <= kSecondCoinChance) {
        pickups.push_back(BLOCK_TYPE_COIN);
    }
    // The flag is cleared even when the pattern brings a powerup anyway, so a continue adds no
    // second one.
    if (powerupPattern || powerupAfterContinue) {
        powerupAfterContinue = false;
        static constexpr BLOCK_TYPE kPowerups[] = {BLOCK_TYPE_FREEZE, BLOCK_TYPE_MULTIPLE,
                                                   BLOCK_TYPE_FIREBALL};
        pickups.push_back(kPowerups[random.intInRange(0, 2)]);
    }
    return pickups;
}

std::vector<PatternTable::Cell>
PatternPickups::shuffledCells(std::vector<PatternTable::Cell> cells) {
    // One draw from the shared generator seeds a local one, so the number of cells does not change
    // how far the shared one advances.
    std::minstd_rand0 generator(static_cast<uint32_t>(engine::Random::getInstance().generator()()));
    for (size_t i = 1; i < cells.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(cells[i], cells[pick(generator)]);
    }
    return cells;
}

} // namespace plinkzar
