// Tests of platform/random.h: the fixed generator and its ranges.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

TEST(Random, SameSeedSameSequence) {
  SetRandomSeed(1234);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Rand(0, 1000));
  SetRandomSeed(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Rand(0, 1000), a[size_t(i)]);
  // Reads back the seed that was set, not the generator's current state: it is still 1234 after 20
  // draws.
  EXPECT_EQ(GetRandomSeed(), 1234);
}

TEST(Random, GoldenValuesOfTheDocumentedGenerator) {
  SetRandomSeed(42);
  std::vector<uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(RandomNext32());
  // Exact outputs pin the algorithm itself; a different generator could pass the repeat test above
  // but not this one.
  EXPECT_EQ(got, (std::vector<uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
}

TEST(Random, RandIsInclusiveAndSwapsBounds) {
  SetRandomSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Rand(1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  // All seven values turned up, so both bounds can be drawn. The fixed seed makes this repeatable.
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 200; ++i) {
    int v = Rand(5, 1);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 5);
  }
  EXPECT_EQ(Rand(3, 3), 3);
  // The full int range has 2^32 values, a count that does not fit in 32 bits; the call only has to
  // return.
  int big = Rand(-2147483647 - 1, 2147483647);
  (void)big;
}

TEST(Random, RndStaysInTheHalfOpenRange) {
  SetRandomSeed(9);
  for (int i = 0; i < 2000; ++i) {
    double v = Rnd(0, 1);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    double w = Rnd(-1, -0.5);
    ASSERT_GE(w, -1.0);
    ASSERT_LT(w, -0.5);
  }
}
