// Our uniform draws give, number for number, what the native standard
// library's distributions gave for the same engine and seed, so seeded runs
// (the autoplay's among them) are unchanged and the browser build, whose
// library computes them differently, replays them too.
#include "platform/services/UniformDraw.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/services/AppServices.h"

namespace sniper {
namespace {

TEST(UniformDraw, IntegersMatchTheStandardDistribution) {
  // Small, odd, power-of-two, huge and negative ranges.
  const std::pair<int, int> ranges[] = {{0, 0},     {0, 1},      {0, 2},          {-5, 5},
                                        {1, 30},    {0, 1023},   {-1000000, 7},   {0, INT_MAX},
                                        {INT_MIN, INT_MAX}, {INT_MIN, -1}, {0, (1 << 30) + 12345}};
  for (auto [lo, hi] : ranges) {
    std::mt19937_64 a(7), b(7);
    std::uniform_int_distribution<int> d(lo, hi);
    for (int i = 0; i < 20000; ++i) {
      const int expected = d(a);
      ASSERT_EQ(uniform::between(b, lo, hi), expected) << "[" << lo << ", " << hi << "] draw " << i;
    }
    EXPECT_EQ(a(), b()) << "both consumed the same words";
  }
}

TEST(UniformDraw, FloatsMatchTheStandardDistribution) {
  const std::pair<float, float> ranges[] = {{0.f, 1.f}, {-1.f, 1.f}, {2.5f, 2.75f}, {-1e6f, 3e7f}};
  for (auto [lo, hi] : ranges) {
    std::mt19937_64 a(1), b(1);
    std::uniform_real_distribution<float> d(lo, hi);
    for (int i = 0; i < 20000; ++i) {
      const float expected = d(a);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(uniform::between(b, lo, hi)),
                std::bit_cast<std::uint32_t>(expected))
          << "[" << lo << ", " << hi << ") draw " << i;
    }
  }
}

// An engine whose words are chosen, to reach the edges no seed reaches soon.
struct FixedWords {
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT64_MAX; }
  result_type word;
  result_type operator()() { return word; }
};

struct ListedWords {
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT64_MAX; }
  std::vector<result_type> words;
  std::size_t next = 0;
  result_type operator()() { return words.at(next++); }
};

TEST(UniformDraw, RejectedWordsAreDrawnAgainAsTheStandardDistributionDoes) {
  // For a range of 3, the word 0 falls in the biased zone and must be
  // replaced; for 2^32 + 1 words below 2^32 - 1 do.
  const std::uint64_t big = (std::uint64_t{1} << 32) + 1;
  const struct {
    std::uint64_t n;
    std::vector<std::uint64_t> words;
  } cases[] = {{3, {0, 0, 0, 5, 7}}, {3, {UINT64_MAX, 1}}, {big, {0, 12, 1ull << 63, 9}}};
  for (const auto& c : cases) {
    ListedWords a{c.words}, b{c.words};
    std::uniform_int_distribution<std::uint64_t> d(0, c.n - 1);
    EXPECT_EQ(uniform::below(b, c.n), d(a)) << "range " << c.n;
    EXPECT_EQ(a.next, b.next) << "range " << c.n << ": both took as many words";
  }
}

TEST(UniformDraw, CanonicalStaysBelowOneAtTheTopWord) {
  const std::uint64_t top = UINT64_MAX;
  const std::uint64_t words[] = {0, 1, top - (std::uint64_t{1} << 39), top - 1, top};
  for (std::uint64_t word : words) {
    FixedWords a{word}, b{word};
    const float ours = uniform::canonical(a);
    EXPECT_EQ(ours, (std::generate_canonical<float, 24>(b))) << word;
    EXPECT_LT(ours, 1.f);
    EXPECT_GE(ours, 0.f);
  }
}

TEST(UniformDraw, RandomServiceKeepsItsRangesAndSeeds) {
  Random r(1), same(1);
  for (int i = 0; i < 1000; ++i) {
    const int n = r.range(3, 9);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 9);
    EXPECT_EQ(same.range(3, 9), n);
    const float f = r.range(-2.f, 2.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 2.f);
    EXPECT_EQ(same.range(-2.f, 2.f), f);
  }
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(r.range(4.f, 4.f), 4.f);
}

}  // namespace
}  // namespace sniper
