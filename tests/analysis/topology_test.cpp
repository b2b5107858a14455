/*
 * Checks the topology analysis on small hand-built models: counts of duplicates, meshes, isolated
 * triangles, boundary segments and reversed normals, the repair of a flipped facet, edge neighbour
 * codes and the dropping of degenerate facets. analyseFacets runs the whole analysis. shareFacets
 * only stores the facets, so analyseGeometry and labelMeshes can be run and checked one at a time.
 */
#include "analysis/topology.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/store_fixture.h"

namespace faltrix {
namespace {

using test::Facet;

// The origin and the three unit points on the axes.
const Point3f kA{0, 0, 0}, kB{1, 0, 0}, kC{0, 1, 0}, kD{0, 0, 1};

// Gathers the counters so that one EXPECT_EQ compares them all, and operator<< prints them when a
// case fails.
struct Counts {
  int32_t triangles, duplicates, removed, meshes, isolated, boundary, reversed;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "{triangles " << c.triangles << ", duplicates " << c.duplicates << ", removed "
             << c.removed << ", meshes " << c.meshes << ", isolated " << c.isolated << ", boundary "
             << c.boundary << ", reversed " << c.reversed << "}";
}

// Uses the absolute reversed count, because reversedNormalCount itself can be negative, as the
// copy test shows with -1.
Counts countsOf(const CFaltrixDoc& doc) {
  return {doc.triangleCount,
          doc.duplicateTriangleCount,
          doc.duplicatesRemovedCount,
          doc.meshCount,
          doc.isolatedTriangleCount,
          doc.boundarySegmentCount,
          doc.absoluteReversedNormalCount()};
}

// Swapping corners 1 and 2 reverses the winding of one facet. The vector is taken by value, so the
// caller's facets stay as they were.
std::vector<Facet> flipped(std::vector<Facet> facets, std::size_t index) {
  std::swap(facets[index].corners[1], facets[index].corners[2]);
  return facets;
}

TEST(Topology, CountsWhatTheMeshHolds) {
  const Facet free{{0, 0, 1}, {kA, kB, kC}};
  const Facet backToBack{{0, 0, -1}, {kA, kC, kB}};
  struct Case {
    const char* name;
    std::vector<Facet> facets;
    bool removeDuplicates;
    Counts expected;
  };
  // A lone triangle forms no mesh, is isolated and has its 3 edges as boundary segments. Three
  // copies give 3 duplicates, 3 isolated triangles and 9 boundary segments. With removal, one
  // triangle stays and 2 are counted as removed.
  const Case cases[] = {
      {"closed cube", test::cubeFacets(), false, {12, 0, 0, 1, 0, 0, 0}},
      {"cube with one flipped facet",
       flipped(test::cubeFacets(), 5),
       false,
       {12, 0, 0, 1, 0, 0, 1}},
      {"single free triangle", {free}, false, {1, 0, 0, 0, 1, 3, 0}},
      {"two copies of a free triangle", {free, free}, false, {2, 1, 0, 1, 0, 0, 1}},
      {"back-to-back copy", {free, backToBack}, false, {2, 1, 0, 1, 0, 0, 0}},
      {"three copies counted", {free, free, free}, false, {3, 3, 0, 0, 3, 9, 0}},
      {"three copies removed", {free, free, free}, true, {1, 2, 2, 0, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<CFaltrixDoc>();
    doc->removeDuplicates = c.removeDuplicates;
    test::analyseFacets(*doc, c.facets);
    EXPECT_EQ(countsOf(*doc), c.expected) << c.name;
    EXPECT_EQ(test::brokenInvariant(*doc), "") << c.name;
  }
}

TEST(Topology, RepairTurnsTheOddFacetBack) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, flipped(test::cubeFacets(), 5));
  EXPECT_EQ(doc->orientationCorrected, 1);
  for (int32_t t = 0; t < doc->triangleCount; ++t) {
    // After the repair every triangle carries the same orientation sign, and its value follows
    // whether reversedNormalCount is positive.
    EXPECT_EQ(doc->orientationSigns[t], doc->reversedNormalCount > 0 ? 1 : -1) << t;
    // Every edge code is positive once the facet is turned back. Copies meeting with the same
    // winding get negative complement codes instead, as the next test shows.
    for (int8_t code : doc->edgeMatchCodes[t]) EXPECT_GT(code, 0) << t;
  }
  EXPECT_EQ(test::brokenInvariant(*doc), "");

  // The repaired facet points outwards again: its stored normal was negated with it.
  auto clean = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*clean, test::cubeFacets());
  for (int32_t t = 0; t < doc->triangleCount; ++t) {
    EXPECT_EQ(doc->triangleVertices[t], clean->triangleVertices[t]) << t;
  }
}

TEST(Topology, TwoCopiesMeetAcrossAllEdgesWithComplementCodes) {
  const Facet free{{0, 0, 1}, {kA, kB, kC}};
  auto doc = std::make_unique<CFaltrixDoc>();
  test::shareFacets(*doc, {free, free});
  analyseGeometry(*doc);
  for (int32_t edge = 0; edge < 3; ++edge) {
    EXPECT_EQ(doc->triangleNeighbours[0][edge], 1);
    // ~edge is -1 - edge, so edges 0, 1 and 2 carry -1, -2 and -3.
    EXPECT_EQ(doc->edgeMatchCodes[0][edge], ~edge);
  }
  labelMeshes(*doc);
  EXPECT_EQ(doc->reversedNormalCount, -1);                  // a tie flips the +1 class,
  EXPECT_EQ(doc->triangleVertices[1], (Corners{0, 2, 1}));  // A, B, C with C below B
  EXPECT_EQ(doc->triangleVertices[0], (Corners{0, 1, 2}));  // which holds the first copy
  EXPECT_EQ(doc->triangleNormals[0], (Point3f{0, 0, -1}));
}

TEST(Topology, EdgeOfThreeTrianglesIsPairedInsideTheMesh) {
  // Three fins on the edge A–B; two of them are joined through a further facet into one mesh.
  const Point3f up{0, 0, 1}, side{0, 1, 0}, down{0.5f, -1, -1};
  const std::vector<Facet> facets{
      {{}, {kA, kB, up}}, {{}, {kB, kA, side}}, {{}, {kB, kA, down}}, {{}, {kA, up, side}}};
  auto doc = std::make_unique<CFaltrixDoc>();
  test::shareFacets(*doc, facets);
  analyseGeometry(*doc);
  // Counts edge slots marked -2. Before labelling, each of the three fins on edge A–B carries that
  // mark.
  int32_t shared = 0;
  for (int32_t t = 0; t < 4; ++t) {
    for (int32_t n : doc->triangleNeighbours[t]) shared += n == -2;
  }
  EXPECT_EQ(shared, 3);
  labelMeshes(*doc);
  EXPECT_EQ(test::brokenInvariant(*doc), "");
  shared = 0;
  for (int32_t t = 0; t < doc->triangleCount; ++t) {
    for (int32_t n : doc->triangleNeighbours[t]) shared += n == -2;
  }
  EXPECT_EQ(shared, 1);  // the fin outside the mesh keeps it
  EXPECT_EQ(doc->meshCount, 1);
  EXPECT_EQ(doc->isolatedTriangleCount, 1);
}

TEST(Topology, DegenerateFacetsGoFlatOnesStay) {
  const Point3f far{2, 0, 0};
  struct Case {
    const char* name;
    Facet facet;
    int32_t removed;
  };
  const Case cases[] = {
      {"corners 0 and 1 equal", {{}, {kA, kA, kB}}, 1},
      {"corners 1 and 2 equal", {{}, {kB, kA, kA}}, 1},
      {"first and last corner equal", {{}, {kA, kB, kA}}, 1},
      {"three collinear corners", {{}, {kA, kB, far}}, 0},
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<CFaltrixDoc>();
    // A second, valid facet goes with each case, so the count shows exactly how many of the tested
    // facets were dropped.
    test::shareFacets(*doc, {c.facet, Facet{{}, {kA, kC, kD}}});
    EXPECT_EQ(doc->degenerateRemovedOnRead, c.removed) << c.name;
    EXPECT_EQ(doc->triangleCount, 2 - c.removed) << c.name;
    EXPECT_EQ(doc->geometryRepaired, c.removed) << c.name;
  }
}

// A store reused across loads holds an old triangle 0 beyond the count; the remap of an empty
// model must not touch it (it would count it as degenerate, or read past the map).
TEST(Topology, RemapOfNoTriangleTouchesNothing) {
  auto doc = std::make_unique<CFaltrixDoc>();
  // All three corners are equal, so if it were read as a triangle it would count as degenerate.
  doc->triangleVertices[0] = {0, 0, 0};
  remapAndRemoveDegenerate(*doc, {});
  EXPECT_EQ(doc->degenerateRemovedOnRead, 0);
  EXPECT_EQ(doc->triangleCount, 0);
  EXPECT_EQ(doc->geometryRepaired, 0);
}

}  // namespace
}  // namespace faltrix
