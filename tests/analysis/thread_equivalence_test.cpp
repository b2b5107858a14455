// The worker thread only splits the work: one and two threads must build the same store.
#include <gtest/gtest.h>

#include <memory>

#include "support/store_compare.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

TEST(ThreadEquivalence, OneAndTwoThreadsBuildTheSameStore) {
  // Large enough for every two-thread path, with flaws that every step must treat alike.
  std::vector<test::Facet> facets = test::torusFacets(200, 130);
  facets.push_back(facets[100]);
  facets.push_back(facets[40'000]);
  std::swap(facets[7].corners[1], facets[7].corners[2]);
  facets.push_back({{}, {facets[9].corners[0], facets[9].corners[0], facets[9].corners[1]}});

  std::unique_ptr<CFaltrixDoc> docs[2] = {std::make_unique<CFaltrixDoc>(),
                                          std::make_unique<CFaltrixDoc>()};
  for (int i = 0; i < 2; ++i) {
    docs[i]->processorCount = i + 1;
    test::analyseFacets(*docs[i], facets);
  }
  const CFaltrixDoc& one = *docs[0];
  const CFaltrixDoc& two = *docs[1];
  ASSERT_GE(two.pointCount, 25'000);
  ASSERT_GE(two.triangleCount, 50'000);
  EXPECT_EQ(test::brokenInvariant(two), "");
  EXPECT_EQ(one.degenerateRemovedOnRead, 1);
  EXPECT_EQ(one.duplicateTriangleCount, 2);
  EXPECT_EQ(one.absoluteReversedNormalCount(), 1);
  EXPECT_EQ(test::storeDifferences(*docs[0], *docs[1]), "");
}

}  // namespace
}  // namespace faltrix
