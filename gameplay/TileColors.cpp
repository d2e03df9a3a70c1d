/*
 * Maps a tile's number to a colour: the value is placed between its two neighbouring tens, each
 * ten is looked up in a table, and the three channels are mixed one by one.
 */
#include "gameplay/TileColors.h"

#include <array>

namespace plinkzar {

namespace {

constexpr std::array<engine::Color3B, 11> kSteps = {{
    {252, 178, 0},  // 0
    {250, 255, 31}, // 10
    {81, 229, 12},  // 20
    {244, 20, 106}, // 30
    {255, 0, 248},  // 40
    {0, 234, 222},  // 50
    {13, 77, 255},  // 60
    {121, 0, 216},  // 70
    {255, 0, 11},   // 80
    {137, 0, 30},   // 90
    {137, 0, 30},   // 100
}};

// Worked in float, as to may be smaller than from; the cast drops the fraction.
uint8_t blend(uint8_t from, uint8_t to, float x) {
    return static_cast<uint8_t>(static_cast<int>(from + (float(to) - float(from)) * x));
}

} // namespace

engine::Color3B TileColors::staticColor(int k) {
    if (k > 100) {
        return kSteps.back();
    }
    if (k < 0 || k % 10 != 0) {
        return kSteps.front();
    }
    return kSteps[static_cast<size_t>(k / 10)];
}

engine::Color3B TileColors::colorForValue(int v) {
    if (v == 1) {
        return staticColor(0);
    }
    // The multiple of ten at or below v (also for negative values), and the
    // next one above it.
    int below = v;
    while (below % 10 != 0) {
        --below;
    }
    int above = below + 10;
    // For v = 25, below is 20 and above is 30, so x is 0.5 and red, going from 81 to 244, comes to
    // 162.5 and is stored as 162.
    float x = static_cast<float>((v - below) * 100 / (above - below)) * 0.01f;
    engine::Color3B a = staticColor(below);
    engine::Color3B b = staticColor(above);
    return {blend(a.r, b.r, x), blend(a.g, b.g, x), blend(a.b, b.b, x)};
}

} // namespace plinkzar
