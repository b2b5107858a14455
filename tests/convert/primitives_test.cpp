#include "convert/primitives.h"

#include <gtest/gtest.h>

#include <vector>

namespace faltrix::test {
namespace {

TEST(Primitives, SegmentCountFollowsTheTolerance) {
  struct Case {
    double radius, tolerance;
    int segments;
  };
  const Case cases[] = {
      {1, 0.05, 10},      // ⌊π / acos(0.95)⌋ + 1
      {-1, 0.05, 10},     // the radius counts by its size
      {0, 0.05, 10},      // a radius of 0 counts as 1
      {0.5, 0.6, 50},     // a tolerance not below the radius becomes 0.001
      {1, 0, 71},         // so does one below 1e-6
      {0.0005, 0.01, 7},  // tiny radii take a tenth of the radius
      {1e300, 0.05, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    EXPECT_EQ(segmentCount(c.radius, c.tolerance), c.segments);
  }
  EXPECT_EQ(ringSegmentCount(1, 0.5), 8);
  EXPECT_EQ(ringSegmentCount(100, 0.0001), 499);
}

class CollectingSink : public FacetSink {
 public:
  void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) override {
    facets.push_back({a, b, c});
  }
  std::vector<std::array<Vec3, 3>> facets;
};

// Shapes centred at the origin: every facet's normal points away from the centre.
void expectOutwards(const CollectingSink& sink) {
  for (const auto& f : sink.facets) {
    Vec3 normal;
    cross(difference(f[1], f[0]), difference(f[2], f[0]), normal);
    const Vec3 centre{(f[0][0] + f[1][0] + f[2][0]) / 3, (f[0][1] + f[1][1] + f[2][1]) / 3,
                      (f[0][2] + f[1][2] + f[2][2]) / 3};
    EXPECT_GT(dot(normal, centre), 0);
  }
}

TEST(Primitives, SphereBandsFromTheSegmentCount) {
  struct Case {
    double radius;
    std::size_t facets;  // 4d(d − 1)
  };
  const Case cases[] = {
      {1, 224},      // 10 segments: d = 5, raised to 8
      {100, 10200},  // 100 segments: d = 50, made odd: 51
  };
  const SceneTransform transform;
  for (const Case& c : cases) {
    CollectingSink sink;
    writeSphere(c.radius, 0.05, {transform, sink});
    EXPECT_EQ(sink.facets.size(), c.facets);
    expectOutwards(sink);
  }
}

TEST(Primitives, RoundShapesFaceOutwards) {
  const SceneTransform transform;
  CollectingSink cone, cylinder, box;
  writeCone(1, 2, 0.05, RoundParts{}, {transform, cone});
  writeCylinder(1, 2, 0.05, RoundParts{}, {transform, cylinder});
  writeBox(2, 2, 2, {transform, box});
  EXPECT_EQ(cone.facets.size(), 20u);
  EXPECT_EQ(cylinder.facets.size(), 40u);
  EXPECT_EQ(box.facets.size(), 12u);
  for (const CollectingSink* sink : {&cone, &cylinder, &box}) expectOutwards(*sink);
}

}  // namespace
}  // namespace faltrix::test
