// The inline roundings give the library's answers to the bit: halves,
// the floats just below and above them, signed zeros, the edge of the
// range kept exactly, and what lies beyond it.
#include "engine/render/Rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace engine;

namespace {

void expectLikeLibrary(float x) {
    EXPECT_EQ(roundToLong(x), std::lround(x)) << x;
    EXPECT_EQ(std::bit_cast<uint32_t>(roundToWhole(x)), std::bit_cast<uint32_t>(std::round(x)))
        << x;
}

class RoundingEdgeTest : public ::testing::TestWithParam<float> {};

TEST_P(RoundingEdgeTest, MatchesTheLibraryAndItsNeighbours) {
    const float x = GetParam();
    for (float v : {x, std::nextafter(x, -INFINITY), std::nextafter(x, INFINITY)}) {
        expectLikeLibrary(v);
        expectLikeLibrary(-v);
    }
}

INSTANTIATE_TEST_SUITE_P(Halves, RoundingEdgeTest,
                         ::testing::Values(0.0f, 0.5f, 1.5f, 2.5f, 0.49999997f, 255.5f, 539.5f,
                                           4095.5f, 8388607.5f, 8388608.0f, 16777217.0f, 1e10f,
                                           std::numeric_limits<float>::denorm_min(),
                                           std::numeric_limits<float>::max()));

TEST(RoundingTest, EveryHundredthUlpOverTheDrawingRange) {
    // Every float of the range a frame's coordinates and texture sizes
    // take, in steps of a few hundred ulps.
    for (uint32_t bits = std::bit_cast<uint32_t>(1e-6f); bits < std::bit_cast<uint32_t>(65536.0f);
         bits += 337) {
        const float x = std::bit_cast<float>(bits);
        ASSERT_EQ(roundToLong(x), std::lround(x)) << x;
        ASSERT_EQ(roundToLong(-x), std::lround(-x)) << x;
        ASSERT_EQ(std::bit_cast<uint32_t>(roundToWhole(x)), std::bit_cast<uint32_t>(std::round(x)))
            << x;
        ASSERT_EQ(std::bit_cast<uint32_t>(roundToWhole(-x)),
                  std::bit_cast<uint32_t>(std::round(-x)))
            << x;
    }
}

TEST(RoundingTest, InfinitiesAndNanAreLeftToTheLibrary) {
    EXPECT_TRUE(std::isinf(roundToWhole(INFINITY)));
    EXPECT_TRUE(std::isinf(roundToWhole(-INFINITY)));
    EXPECT_TRUE(std::isnan(roundToWhole(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
