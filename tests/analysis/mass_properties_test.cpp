// Area, volume, centroid and closedness of meshes with known figures, as the load path leaves them.
#include "analysis/mass_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "support/store_fixture.h"

namespace faltrix {
namespace {

constexpr double kPi = 3.141592653589793;

std::unique_ptr<CFaltrixDoc> loaded(const std::vector<test::Facet>& facets, int processors = 1) {
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->processorCount = processors;
  test::analyseFacets(*doc, facets);
  doc->showAll();
  return doc;
}

std::vector<test::Facet> moved(std::vector<test::Facet> facets, float dx, float dy, float dz) {
  for (test::Facet& f : facets)
    for (Point3f& p : f.corners) p = {p[0] + dx, p[1] + dy, p[2] + dz};
  return facets;
}

std::vector<test::Facet> tetrahedron() {
  const Point3f o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  return {{{}, {o, y, x}}, {{}, {o, x, z}}, {{}, {o, z, y}}, {{}, {x, y, z}}};
}

// Every facet mirrored in x: corner order kept, so the whole model faces inwards.
std::vector<test::Facet> mirroredInX(std::vector<test::Facet> facets) {
  for (test::Facet& f : facets)
    for (Point3f& p : f.corners) p[0] = -p[0];
  return facets;
}

std::vector<test::Facet> insideOut(std::vector<test::Facet> facets) {
  for (test::Facet& f : facets) std::swap(f.corners[1], f.corners[2]);
  return facets;
}

TEST(MassProperties, ClosedMeshesWithKnownFigures) {
  std::vector<test::Facet> oneFlipped = test::cubeFacets(2);
  std::swap(oneFlipped[5].corners[1], oneFlipped[5].corners[2]);
  const double torusArea = 4 * kPi * kPi * 10 * 3, torusVolume = 2 * kPi * kPi * 10 * 9;
  struct Case {
    const char* name;
    std::vector<test::Facet> facets;
    double area, volume;
    Vec3 centroid;
    double relativeTolerance;
  };
  const Case cases[] = {
      {"cube", test::cubeFacets(2), 24, 8, {1, 1, 1}, 1e-12},
      {"cube far from the origin",
       moved(test::cubeFacets(2), 1e4f, -2e4f, 3e4f),
       24,
       8,
       {10001, -19999, 30001},
       1e-9},
      {"tetrahedron", tetrahedron(), 1.5 + std::sqrt(3.0) / 2, 1.0 / 6, {0.25, 0.25, 0.25}, 1e-12},
      {"mirrored tetrahedron",
       mirroredInX(tetrahedron()),
       1.5 + std::sqrt(3.0) / 2,
       1.0 / 6,
       {-0.25, 0.25, 0.25},
       1e-12},
      {"inside-out cube", insideOut(test::cubeFacets(2)), 24, 8, {1, 1, 1}, 1e-12},
      {"cube with one facet flipped, repaired on load", oneFlipped, 24, 8, {1, 1, 1}, 1e-12},
      // The inscribed polyhedron falls short of the smooth torus by about (2π/64)²/6 per direction.
      {"torus 96 × 64", test::torusFacets(96, 64), torusArea, torusVolume, {0, 0, 0}, 5e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto doc = loaded(c.facets);
    const MassProperties mass = computeMassProperties(*doc);
    EXPECT_TRUE(mass.closed());
    EXPECT_NEAR(mass.area, c.area, c.area * c.relativeTolerance);
    EXPECT_NEAR(mass.volume, c.volume, c.volume * c.relativeTolerance);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mass.centroid[i], c.centroid[i], 1e-6);
  }
  // Inscribed: never above the smooth torus.
  const MassProperties torus = computeMassProperties(*loaded(test::torusFacets(96, 64)));
  EXPECT_LT(torus.area, torusArea);
  EXPECT_LT(torus.volume, torusVolume);
}

TEST(MassProperties, OpenModelsTellWhy) {
  std::vector<test::Facet> open = test::cubeFacets(2);
  open.pop_back();
  const auto openDoc = loaded(open);
  const MassProperties mass = computeMassProperties(*openDoc);
  EXPECT_FALSE(mass.closed());
  EXPECT_EQ(mass.openReason, OpenReason::Boundary);
  EXPECT_NEAR(mass.area, 22.0, 1e-12);
  // The surface's centroid: the missing triangle (area 2) lies on a face and has its centre 1 off
  // the cube's centre normal to that face and 1/3 off along the other two axes, so the remaining
  // surface's centre moves by 2 × (1 + 1/3 + 1/3) / 22 in all.
  double offCentre = 0.0;
  for (int i = 0; i < 3; ++i) offCentre += std::fabs(mass.centroid[i] - 1.0);
  EXPECT_NEAR(offCentre, 2 * (5.0 / 3) / 22, 1e-9);

  // Two cubes sharing one edge: four triangles on it.
  std::vector<test::Facet> twoCubes = test::cubeFacets(1);
  const auto second = moved(test::cubeFacets(1), 1, 1, 0);
  twoCubes.insert(twoCubes.end(), second.begin(), second.end());
  EXPECT_EQ(findOpenReason(*loaded(twoCubes)), OpenReason::SharedEdge);

  const auto cube = loaded(test::cubeFacets(2));
  cube->hideTriangle(3);
  EXPECT_EQ(computeMassProperties(*cube).openReason, OpenReason::Boundary);
  EXPECT_NEAR(computeMassProperties(*cube).area, 22.0, 1e-12);
  cube->hideAll();
  EXPECT_EQ(computeMassProperties(*cube).openReason, OpenReason::Empty);
  EXPECT_EQ(computeMassProperties(*cube).area, 0.0);

  auto empty = std::make_unique<CFaltrixDoc>();
  EXPECT_EQ(computeMassProperties(*empty).openReason, OpenReason::Empty);
}

TEST(MassProperties, OneAndTwoThreadsGiveTheSameBits) {
  const std::vector<test::Facet> facets = moved(test::torusFacets(200, 130), 500, 0, 0);
  const MassProperties one = computeMassProperties(*loaded(facets, 1));
  const MassProperties two = computeMassProperties(*loaded(facets, 2));
  ASSERT_GE(2 * 200 * 130, 50'000);
  EXPECT_EQ(std::memcmp(&one.area, &two.area, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&one.volume, &two.volume, sizeof(double)), 0);
  EXPECT_EQ(one.centroid, two.centroid);
  EXPECT_TRUE(two.closed());
  EXPECT_NEAR(two.centroid[0], 500.0, 1e-6);
}

}  // namespace
}  // namespace faltrix
