/*
 * Tests the point search passes: corner sharing, the tolerance weld, and the two-thread point sort
 * and bounds against one thread. The fixture's fill writes points and triangles straight into a
 * fresh store by index, so a test fixes every point index itself. Each stored normal is set to a
 * marker, which shows whether the weld recomputed it. Tests that refill the same store call fill
 * again, and that call overwrites the counts along with the arrays.
 */
#include "analysis/point_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "analysis/two_thread_sizes.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

using test::Facet;

class PointSearch : public ::testing::Test {
 protected:
  // Puts `points` (already ordered by x) into the store, with the given triangles.
  void fill(const std::vector<Point3f>& points, const std::vector<Corners>& triangles) {
    for (std::size_t i = 0; i < points.size(); ++i) doc->points[i] = points[i];
    doc->pointCount = static_cast<int32_t>(points.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      doc->triangleVertices[t] = triangles[t];
      // No computed unit normal equals (9, 9, 9), so a test can tell whether the weld left a
      // triangle's stored normal alone.
      doc->triangleNormals[t] = {9.0f, 9.0f, 9.0f};
    }
    doc->triangleCount = static_cast<int32_t>(triangles.size());
  }

  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
};

TEST_F(PointSearch, ExactMergeSharesCornersButKeepsSignedZerosApart) {
  // Two triangles that share the edge b–c, so their six corners become four points.
  const Point3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
  test::shareFacets(*doc, {Facet{{}, {a, b, c}}, Facet{{}, {b, d, c}}});
  EXPECT_EQ(doc->pointCount, 4);
  EXPECT_EQ(doc->triangleCount, 2);
  EXPECT_EQ(doc->boundsMin, (Point3f{0, 0, 0}));
  EXPECT_EQ(doc->boundsMax, (Point3f{1, 1, 0}));

  // A second store: -0.0f compares equal to 0.0f as a float, yet sharing keeps them apart (5
  // points, not 4). A weld with zero tolerance then joins just that pair.
  auto signedZeros = std::make_unique<CFaltrixDoc>();
  const Point3f minusZero{-0.0f, 0, 0};
  test::shareFacets(*signedZeros, {Facet{{}, {a, b, c}}, Facet{{}, {minusZero, c, {0, 0, 1}}}});
  EXPECT_EQ(signedZeros->pointCount, 5);
  signedZeros->pointTolerance = 0.0f;
  weldPoints(*signedZeros);
  EXPECT_EQ(signedZeros->mergedPointCount, 1);
  EXPECT_EQ(signedZeros->distinctPointCount(), 4);
}

TEST_F(PointSearch, WeldJoinsWithinTwiceTheToleranceOfTheSeed) {
  struct Case {
    const char* name;
    std::vector<float> xs;
    std::vector<int32_t> expectedMap;  // representative per point, read back through a triangle
    int32_t merged;
  };
  // Tolerance 0.05 joins points up to 0.1 from the seed. In the third case 0.08 joins 0.0, but
  // 0.16 stays alone: it is 0.16 from the seed, although only 0.08 from 0.08. In the fourth case
  // all three map to the middle point 1.
  const Case cases[] = {
      {"within 0.1", {1.0f, 1.09f}, {0, 0}, 1},
      {"beyond 0.1", {1.0f, 1.11f}, {0, 1}, 0},
      {"seed decides, not the chain", {0.0f, 0.08f, 0.16f}, {0, 0, 2}, 1},
      {"three take the middle", {0.0f, 0.04f, 0.08f}, {1, 1, 1}, 2},
  };
  for (const Case& c : cases) {
    std::vector<Point3f> points;
    for (float x : c.xs) points.push_back({x, 0, 0});
    // Two far points give every tested point a triangle that survives the weld.
    points.push_back({50, 0, 0});
    points.push_back({60, 1, 0});
    // far is the index of the first far point. Point i's triangle is {i, far, far + 1}, and its
    // representative is always below far, so corner 0 reads back that representative.
    const int32_t far = static_cast<int32_t>(c.xs.size());
    std::vector<Corners> triangles;
    for (int32_t i = 0; i < far; ++i) triangles.push_back({i, far, far + 1});
    fill(points, triangles);
    doc->pointTolerance = 0.05f;
    weldPoints(*doc);
    EXPECT_EQ(doc->mergedPointCount, c.merged) << c.name;
    for (int32_t i = 0; i < far; ++i) {
      EXPECT_EQ(doc->triangleVertices[i][0], c.expectedMap[i]) << c.name << " point " << i;
    }
  }
}

TEST_F(PointSearch, WeldRecomputesOnlyMovedTrianglesAndDropsCollapsedOnes) {
  // Points 0 and 1 are 0.01 apart and weld into 0. So {2, 4, 5} is untouched, {1, 2, 3} becomes
  // {0, 2, 3} with a recomputed normal, and {0, 1, 3} becomes {0, 0, 3} and is dropped.
  fill({{0, 0, 0}, {0.01f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}},
       {{2, 4, 5}, {1, 2, 3}, {0, 1, 3}});
  doc->pointTolerance = 0.05f;
  weldPoints(*doc);
  EXPECT_EQ(doc->triangleCount, 2);
  EXPECT_EQ(doc->degenerateRemovedByWeld, 1);
  EXPECT_EQ(doc->triangleNormals[0], (Point3f{9, 9, 9}));  // untouched: the stored normal stays
  EXPECT_EQ(doc->triangleVertices[1], (Corners{0, 2, 3}));
  EXPECT_EQ(doc->triangleNormals[1], (Point3f{0, 0, 1}));
  EXPECT_EQ(doc->topologyRecomputed, 1);
}

TEST_F(PointSearch, TwoThreadSortAndBoundsEqualOneThread) {
  std::vector<Point3f> points;
  uint32_t seed = 12345;
  // A linear congruential generator. The shift by 20 keeps 12 bits, and dividing by 64 gives
  // values 0 to 63.984 in steps of 1/64, so many coordinates coincide.
  auto next = [&] { return float((seed = seed * 1103515245u + 12345u) >> 20) / 64.0f; };
  for (int i = 0; i < 60'000; ++i) points.push_back({next(), next() - 100.0f, next()});
  for (int i = 0; i < 5'000; ++i) points.push_back(points[i * 7]);  // ties must order alike
  const int32_t n = static_cast<int32_t>(points.size());
  std::vector<int32_t> one(n), two(n);
  sortPoints(points.data(), n, one.data(), 1);
  sortPoints(points.data(), n, two.data(), 2);
  EXPECT_EQ(one, two);
  // Checks that the order is non-descending under Point3f's operator<.
  for (int32_t i = 1; i < n; ++i) ASSERT_FALSE(points[one[i]] < points[one[i - 1]]) << i;

  fill(points, {});
  doc->processorCount = 1;
  computeBounds(*doc);
  const Point3f low = doc->boundsMin, high = doc->boundsMax;
  doc->processorCount = 2;
  computeBounds(*doc);
  EXPECT_EQ(doc->boundsMin, low);
  EXPECT_EQ(doc->boundsMax, high);
}

// Bounds compare coordinates as the point order does: a NaN at either end of the order gives the
// same box on one thread as on two, whichever half it falls in.
TEST_F(PointSearch, BoundsWithNaNsAreTheSameOnOneThreadAndTwo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Point3f> points;
  points.push_back({-nan, 0.0f, 5.0f});  // first in the order
  for (int i = 0; i < 60'000; ++i) points.push_back({float(i), -float(i % 100), float(i % 7)});
  points.push_back({1e9f, nan, -nan});  // last
  fill(points, {});
  Point3f low[2], high[2];
  for (int threads = 1; threads <= 2; ++threads) {
    doc->processorCount = threads;
    computeBounds(*doc);
    low[threads - 1] = doc->boundsMin;
    high[threads - 1] = doc->boundsMax;
  }
  // Compared by bytes, because NaN never equals NaN and the sign of a NaN must match too.
  EXPECT_EQ(std::memcmp(&low[0], &low[1], sizeof(Point3f)), 0);
  EXPECT_EQ(std::memcmp(&high[0], &high[1], sizeof(Point3f)), 0);
  // NaNs sort beyond the infinities by their sign.
  EXPECT_TRUE(std::isnan(low[0][0]) && std::signbit(low[0][0]));
  EXPECT_EQ(high[0][0], 1e9f);
  EXPECT_TRUE(std::isnan(high[0][1]) && !std::signbit(high[0][1]));
  // The y values run 0 down to -(99) through -(i % 100), and the last point's +NaN sorts above
  // them all.
  EXPECT_EQ(low[0][1], -99.0f);
  EXPECT_TRUE(std::isnan(low[0][2]) && std::signbit(low[0][2]));
  EXPECT_EQ(high[0][2], 6.0f);
}

// At the smallest counts that two threads share, each half must still hold a point (a build with
// lowered thresholds starts sharing at two points).
TEST_F(PointSearch, BoundsAtTheSmallestSharedCountsAreTheSameOnOneThreadAndTwo) {
  for (int32_t n : {kTwoThreadPointMinimum, kTwoThreadPointMinimum + 1}) {
    std::vector<Point3f> points;
    for (int32_t i = 0; i < n; ++i) points.push_back({5.0f + float(i), 7.0f - float(i), 9.0f});
    fill(points, {});
    for (int threads = 1; threads <= 2; ++threads) {
      doc->processorCount = threads;
      computeBounds(*doc);
      // With n points, x runs 5 … 4 + n and y runs 7 down to 8 - n. For n = 2: min (5, 6, 9), max
      // (6, 7, 9).
      EXPECT_EQ(doc->boundsMin, (Point3f{5.0f, 8.0f - float(n), 9.0f})) << n << " " << threads;
      EXPECT_EQ(doc->boundsMax, (Point3f{4.0f + float(n), 7.0f, 9.0f})) << n << " " << threads;
    }
  }
}

}  // namespace
}  // namespace faltrix
