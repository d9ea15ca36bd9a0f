// Seeded random numbers: replayable sequences and correct ranges.

#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace pexo {
namespace {

// Takes the generator by reference, so the draws advance it and a second call continues the
// sequence instead of repeating it.
std::vector<uint32_t> first(Rng& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.randi());
    return out;
}

TEST(RngTest, SeedFixesTheSequence) {
    Rng a(42), b(42), c(43);
    std::vector<uint32_t> sa = first(a, 8);
    EXPECT_EQ(sa, first(b, 8));
    EXPECT_NE(sa, first(c, 8));
    // a has already given eight numbers, so the match below shows that set_seed restarts the
    // sequence in full.
    a.set_seed(42);
    EXPECT_EQ(first(a, 8), sa);
    EXPECT_EQ(a.seed(), 42u);
}

// Pinned values: a change here breaks every recorded headless run and seeded minigame round.
TEST(RngTest, SequenceIsTheSameOnEveryBuild) {
    Rng r(7);
    EXPECT_EQ(first(r, 4), (std::vector<uint32_t>{1273465047u, 4201302492u, 1760530922u, 3811196712u}));
}

// from and to are the arguments as passed, lo and hi the inclusive bounds expected. They differ
// when the arguments are reversed: 3, -2 must give -2..3.
struct RangeCase {
    const char* name;
    int from, to, lo, hi;
};

class RngRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RngRangeTest, IntegersStayInsideBothEnds) {
    const RangeCase& c = GetParam();
    Rng r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.randi_range(c.from, c.to);
        ASSERT_GE(v, c.lo);
        ASSERT_LE(v, c.hi);
        seen.insert(v);
    }
    // Widened first because INT_MAX - INT_MIN does not fit in an int. Only narrow ranges are
    // checked for reaching both ends; 2000 draws cannot be expected to hit the two ends of the
    // whole int range.
    if (static_cast<long long>(c.hi) - c.lo < 10) {
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
    }
}

INSTANTIATE_TEST_SUITE_P(RngTest, RngRangeTest,
                         ::testing::Values(RangeCase{"dice", 1, 6, 1, 6}, RangeCase{"reversed", 3, -2, -2, 3},
                                           RangeCase{"single", 5, 5, 5, 5},
                                           RangeCase{"whole_int", INT_MIN, INT_MAX, INT_MIN, INT_MAX},
                                           RangeCase{"negative", -10, -8, -10, -8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RngTest, FloatsStayInsideHalfOpenRange) {
    Rng r(3);
    // Start at the opposite ends, so the draws themselves pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        float f = r.randf();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        float g = r.randf_range(-2.0f, 4.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LT(g, 4.0f);
    }
    // With 5000 draws, values close to both ends are practically certain, and the fixed seed makes
    // the outcome repeatable.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(RngTest, SharedGeneratorIsReseedable) {
    // The shared generator outlives this test and keeps its new state, so other tests should seed
    // it before relying on its values.
    Rng::shared().set_seed(9);
    std::vector<uint32_t> s = first(Rng::shared(), 3);
    Rng own(9);
    EXPECT_EQ(s, first(own, 3));
}

} // namespace
} // namespace pexo
