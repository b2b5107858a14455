#include "analysis/corner_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace faltrix {
namespace {

using PointBits = std::array<uint32_t, 3>;

PointBits bitsOf(const Point3f& p) {
  PointBits bits;
  std::memcpy(bits.data(), p.data(), sizeof bits);
  return bits;
}

// Corners drawn from a small pool, mostly near the last ones drawn (as the facets of a file
// repeat their neighbours' corners) and sometimes from anywhere, so that the recent-corner cache
// both hits and loses entries to other points.
std::vector<Point3f> cornerSequence(std::size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Point3f> pool = {{0.0f, 0.0f, 0.0f}};
  for (float special : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
    pool.push_back({special, 1.0f, 2.0f});
  }
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  while (pool.size() < 3000) pool.push_back({coordinate(random), coordinate(random), 0.5f});
  std::vector<Point3f> corners;
  std::size_t near = 0;
  for (std::size_t i = 0; i < count; ++i) {
    near = random() % 4 == 0 ? random() % pool.size() : (near + random() % 5) % pool.size();
    corners.push_back(pool[near]);
  }
  return corners;
}

TEST(CornerTable, NumbersEveryBitwiseDistinctPointByItsFirstOccurrence) {
  struct Case {
    int32_t expectedFacets;  // small: the index grows while the table fills
    uint32_t seed;
  };
  for (const Case c : {Case{1, 1}, Case{100'000, 2}, Case{4'000, 3}}) {
    const std::vector<Point3f> corners = cornerSequence(60'000, c.seed);
    CornerTable table(static_cast<int32_t>(corners.size() / 3), c.expectedFacets);
    ASSERT_TRUE(table);
    std::map<PointBits, int32_t> firstNumbers;
    for (const Point3f& corner : corners) {
      const auto [known, isNew] =
          firstNumbers.emplace(bitsOf(corner), static_cast<int32_t>(firstNumbers.size()));
      ASSERT_EQ(table.add(corner), known->second) << "seed " << c.seed;
    }
    ASSERT_EQ(table.size(), static_cast<int32_t>(firstNumbers.size()));
    for (const auto& [bits, number] : firstNumbers) {
      EXPECT_EQ(bitsOf(table.points()[number]), bits);
    }
  }
}

}  // namespace
}  // namespace faltrix
