#include "shared/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>

namespace {

struct FixedDraws {
    std::uint32_t seed;
    int low, high;
    std::array<int, 8> draws;
};

// Written once from libstdc++'s std::uniform_int_distribution. Every standard
// library must give these, or a seed is a different battle there. The last
// range is wide enough that about a quarter of the draws are rejected and drawn
// again.
constexpr FixedDraws TABLE[] = {
    {1, 1, 4, {2, 4, 3, 4, 1, 1, 2, 4}},
    {1, 1, 5, {3, 5, 4, 5, 1, 1, 2, 5}},
    {1, 0, 600, {250, 599, 432, 560, 0, 77, 181, 600}},
    {1, 1, 1000, {418, 998, 721, 933, 1, 129, 303, 1000}},
    {1, -3, 3, {-1, 3, 2, 3, -3, -3, -1, 3}},
    {42, 1, 4, {2, 4, 4, 1, 3, 4, 3, 3}},
    {42, 1, 5, {2, 4, 5, 1, 4, 4, 3, 3}},
    {42, 0, 600, {225, 478, 571, 110, 439, 468, 359, 358}},
    {42, 1, 1000, {375, 797, 951, 184, 732, 780, 599, 597}},
    {20261216, 1, 4, {1, 2, 1, 4, 3, 2, 2, 2}},
    {20261216, 0, 600, {139, 173, 86, 597, 446, 207, 203, 284}},
    {20261216, 1, 1000, {233, 289, 145, 995, 744, 345, 339, 474}},
    {1,
     -1073741824,
     1073741824,
     {-178193902, 473143238, 928909860, -1073496193, -798596668, -424487579, -758585945,
      -222091200}},
    {42,
     -1073741824,
     1073741824,
     {967901614, 498203189, 211867486, 207984138, -116323268, -766937677, 324030529, -1029536950}},
    // The edges: all of int, a half of it, ranges of two and three at its ends,
    // one wholly below zero.
    {1,
     INT_MIN,
     INT_MAX,
     {-356387803, 2135392491, 946286476, 1857819720, -2146992385, -1597193335, -848975157,
      2143362693}},
    {42,
     INT_MIN,
     INT_MAX,
     {-538846106, 1273642419, 1935803228, -1359637234, 996406378, 1201263687, 423734972,
      415968276}},
    {1,
     INT_MIN,
     -1,
     {-1251935726, -6045579, -600598586, -144831964, -2147238017, -1872338492, -1498229403,
      -2060478}},
    {42, -600, -1, {-376, -123, -30, -490, -161, -133, -241, -242}},
    {1,
     INT_MIN,
     INT_MIN + 1,
     {INT_MIN, INT_MIN + 1, INT_MIN + 1, INT_MIN + 1, INT_MIN, INT_MIN, INT_MIN, INT_MIN + 1}},
    {42,
     INT_MAX - 2,
     INT_MAX,
     {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX - 2, INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX - 1}},
};

TEST(RandomTest, FixedSeedsGiveTheSameDrawsOnEveryStandardLibrary) {
    for (const FixedDraws& row : TABLE) {
        Random::seed(row.seed);
        for (std::size_t i = 0; i < row.draws.size(); ++i)
            EXPECT_EQ(Random::between(row.low, row.high), row.draws[i])
                << "seed " << row.seed << ", [" << row.low << ", " << row.high << "], draw " << i;
    }
}

TEST(RandomTest, SingleValueRangeGivesThatValue) {
    Random::seed(7);
    for (const int value : {INT_MIN, -1, 0, 5, INT_MAX})
        EXPECT_EQ(Random::between(value, value), value);
}

// The golden demos were recorded with libstdc++'s own distribution: where that
// library is the one built with, any seed and range must draw as it does.
TEST(RandomTest, DrawsAsLibstdcxxDoesForAnySeedAndRange) {
#ifndef __GLIBCXX__
    GTEST_SKIP() << "libstdc++'s distribution is the reference; this build has another library";
#endif
    std::mt19937 ranges(99);
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const int low = std::uniform_int_distribution<int>(-2000000000, 1000)(ranges);
        const int high = std::uniform_int_distribution<int>(low, INT_MAX)(ranges);
        std::mt19937 reference(seed);
        std::uniform_int_distribution<int> expected(low, high);
        Random::seed(seed);
        for (int draw = 0; draw < 50; ++draw)
            ASSERT_EQ(Random::between(low, high), expected(reference))
                << "seed " << seed << ", [" << low << ", " << high << "], draw " << draw;
    }
}

} // namespace
