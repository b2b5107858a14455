/*
 * Drives repairModel on models built from test facets and checks what it adds, removes and
 * reports. gridCube, the torus and the unit cube supply closed models; without, topQuads and the
 * punch filters cut holes in them or add flaps. test::analyseFacets loads each model into a
 * CFaltrixDoc. After each repair the helpers compare the triangles kept (sortedTriangles), the
 * pairing of every edge, the signed volume against the unpunched model and the single message the
 * reporter records. The last test runs recomputation, a mirror and its undo on a repaired cube to
 * check that the patch stays part of the model.
 */
#include "analysis/model_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "analysis/topology_recompute.h"
#include "support/recording_reporter.h"
#include "support/store_fixture.h"
#include "transform/transform_history.h"
#include "transform/transform_model.h"

namespace faltrix {
namespace {

using test::Facet;

// A quad of a face of the subdivided unit cube: the face's fixed axis, its side (0 or 1) and the
// quad's steps along the next two axes.
using QuadFilter = std::function<bool(int axis, int side, int i, int j)>;

// The closed unit cube with each face cut into n × n quads of two facets, without the quads
// `punched` names.
std::vector<Facet> gridCube(int n, const QuadFilter& punched) {
  std::vector<Facet> facets;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      auto at = [&](int i, int j) {
        Point3f p{};
        p[axis] = static_cast<float>(side);
        p[(axis + 1) % 3] = static_cast<float>(i) / static_cast<float>(n);
        p[(axis + 2) % 3] = static_cast<float>(j) / static_cast<float>(n);
        return p;
      };
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
          if (punched(axis, side, i, j)) continue;
          // Corners of quad (i, j) in counter-clockwise order seen along +axis: for n = 2 on the
          // top face (axis 2, where i runs along x and j along y) quad (0, 0) is a (0,0,1), b
          // (0.5,0,1), c (0.5,0.5,1), d (0,0.5,1).
          const Point3f a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
          // On side 1 the triangles keep that order, whose normal (next axis × the axis after) is
          // +axis; side 0 reverses it, so every facet faces out of the cube.
          if (side == 1) {
            facets.push_back({{}, {a, b, c}});
            facets.push_back({{}, {a, c, d}});
          } else {
            facets.push_back({{}, {a, c, b}});
            facets.push_back({{}, {a, d, c}});
          }
        }
      }
    }
  }
  return facets;
}

// Sums a · (b × d) / 6 over all triangles, each a tetrahedron with the origin; for a closed mesh
// this is the enclosed volume, positive when the facets face outwards and negative when they face
// in.
double signedVolume(const CFaltrixDoc& doc) {
  double volume = 0;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const Corners& c = doc.triangleVertices[t];
    const Point3f &a = doc.points[c[0]], &b = doc.points[c[1]], &d = doc.points[c[2]];
    volume += (double(a[0]) * (double(b[1]) * d[2] - double(b[2]) * d[1]) -
               double(a[1]) * (double(b[0]) * d[2] - double(b[2]) * d[0]) +
               double(a[2]) * (double(b[0]) * d[1] - double(b[1]) * d[0])) /
              6.0;
  }
  return volume;
}

// Half the length of the cross product of the edges a→b and a→c; a triangle of a quad of
// gridCube(6, …) gives 0.5 × (1/6)² = 1/72.
double facetArea(const Facet& f) {
  const auto& [a, b, c] = f.corners;
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2],
               z = u[0] * v[1] - u[1] * v[0];
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// Every edge has exactly one partner, which runs it the other way.
bool closedAndConsistent(const CFaltrixDoc& doc) {
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t edge = 0; edge < 3; ++edge) {
      if (doc.triangleNeighbours[t][edge] < 0 || doc.edgeMatchCodes[t][edge] <= 0) return false;
    }
  }
  return doc.boundarySegmentCount == 0;
}

// Sorted because std::includes in the test below needs both ranges sorted, and the repair appends
// its triangles after the loaded ones.
std::vector<Corners> sortedTriangles(const CFaltrixDoc& doc) {
  std::vector<Corners> triangles(doc.triangleVertices.data(),
                                 doc.triangleVertices.data() + doc.triangleCount);
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

// Keeps the facets whose index the predicate rejects; with i < 2 the first two facets go, which
// the cases below treat as one face of the cube.
std::vector<Facet> without(std::vector<Facet> facets, const std::function<bool(int)>& dropped) {
  std::vector<Facet> kept;
  for (int i = 0; i < static_cast<int>(facets.size()); ++i) {
    if (!dropped(i)) kept.push_back(facets[i]);
  }
  return kept;
}

// Two facets of a second and third triangle on the cube's edge from (0,0,1) to (1,0,1), which
// makes that edge non-manifold.
std::vector<Facet> withFlapsOnTopEdge(std::vector<Facet> facets) {
  // Both flaps run the edge in the same direction and differ only in the height of their third
  // corner, so they stay two distinct triangles on it.
  facets.push_back({{}, {Point3f{0, 0, 1}, Point3f{1, 0, 1}, Point3f{0.5f, -1, 1.5f}}});
  facets.push_back({{}, {Point3f{0, 0, 1}, Point3f{1, 0, 1}, Point3f{0.5f, -1, 2}}});
  return facets;
}

TEST(ModelRepair, FillsHolesAndLeavesTheRestAlone) {
  const auto noQuad = [](int, int, int, int) { return false; };
  // Builds a filter for the listed (i, j) quads of the top face only (axis 2, side 1), where i
  // steps along x and j along y.
  const auto topQuads = [](std::vector<std::pair<int, int>> quads) {
    return [quads](int axis, int side, int i, int j) {
      return axis == 2 && side == 1 &&
             std::find(quads.begin(), quads.end(), std::pair{i, j}) != quads.end();
    };
  };
  // An L on the top face, and a 2 × 4 strip folded over the edge between the top and the side x
  // = 1.
  const QuadFilter concaveAndFolded = [](int axis, int side, int i, int j) {
    // With n = 6 the quads (1,1), (2,1), (1,2) and (1,3) form the L, whose loop has a reflex
    // corner.
    const bool l = axis == 2 && side == 1 &&
                   ((j == 1 && (i == 1 || i == 2)) || (i == 1 && (j == 2 || j == 3)));
    // Top quads with x in [4/6, 1] and y in [2/6, 4/6]; on the face x = 1, where i runs along y
    // and j along z, quads with y in [2/6, 4/6] and z in [4/6, 1]. Both touch the top edge at x =
    // 1 and merge into one loop bent by 90 degrees.
    const bool topOfFold = axis == 2 && side == 1 && i >= 4 && (j == 2 || j == 3);
    const bool sideOfFold = axis == 0 && side == 1 && (i == 2 || i == 3) && j >= 4;
    return l || topOfFold || sideOfFold;
  };
  const std::vector<Facet> cube = test::cubeFacets();
  const std::vector<Facet> torus = test::torusFacets(40, 20);
  // Single quads of the torus, four steps apart in both directions: 50 holes.
  const auto torusQuadPunched = [](int facet) {
    // Assumes two facets per torus quad with v running fastest over 20 steps; u and v both
    // multiples of 4 gives 10 × 5 = 50 quads.
    const int quad = facet / 2, u = quad / 20, v = quad % 20;
    return u % 4 == 0 && v % 4 == 0;
  };
  struct Case {
    const char* name;
    std::vector<Facet> closed;   // the model before punching, empty when it has no closed form
    std::vector<Facet> punched;  // the model given to the repair
    int32_t filled, leftOpen;
    bool closedAfter;
  };
  // The n = 1 case removes the whole top face and puts two flaps on one of its rim edges; that
  // hole is expected to stay open and be counted so, and with no closed form the volume checks are
  // skipped.
  const Case cases[] = {
      {"cube with one face missing", cube, without(cube, [](int i) { return i < 2; }), 1, 0, true},
      {"torus with many small holes", torus, without(torus, torusQuadPunched), 50, 0, true},
      {"concave and non-planar loops", gridCube(6, noQuad), gridCube(6, concaveAndFolded), 2, 0,
       true},
      {"two holes sharing a corner", gridCube(4, noQuad), gridCube(4, topQuads({{1, 1}, {2, 2}})),
       2, 0, true},
      {"hole next to a non-manifold edge",
       {},
       withFlapsOnTopEdge(gridCube(1, topQuads({{0, 0}}))),
       0,
       1,
       false},
      {"closed model", cube, cube, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingReporter reporter;
    auto doc = std::make_unique<CFaltrixDoc>();
    doc->reporter = &reporter;
    test::analyseFacets(*doc, c.punched);
    const CFaltrixDoc& d = *doc;
    // Taken before the repair, so the checks below can tell which triangles, boundary segments and
    // isolated triangles came from the load.
    const std::vector<Corners> before = sortedTriangles(d);
    const int32_t boundaryBefore = d.boundarySegmentCount, isolatedBefore = d.isolatedTriangleCount;

    RepairOptions options;
    options.fillHoles = true;
    const RepairResult result = repairModel(*doc, options);

    EXPECT_EQ(result.holesFilled, c.filled);
    EXPECT_EQ(result.holesLeftOpen, c.leftOpen);
    EXPECT_EQ(result.trianglesRemoved, 0);
    EXPECT_EQ(result.changed, c.filled > 0);
    // No triangle is merged or dropped: the count grows by exactly the triangles the patches
    // added.
    EXPECT_EQ(d.triangleCount, static_cast<int32_t>(c.punched.size()) + result.trianglesAdded);
    EXPECT_EQ(closedAndConsistent(d), c.closedAfter);
    EXPECT_EQ(test::brokenInvariant(d), "");
    EXPECT_EQ(d.isolatedTriangleCount, isolatedBefore);
    // Only checked when nothing was filled, as filling a hole changes the boundary.
    if (c.filled == 0) {
      EXPECT_EQ(d.boundarySegmentCount, boundaryBefore);
    }
    // Every triangle of the model is still there, as it was.
    const std::vector<Corners> after = sortedTriangles(d);
    // Every loaded triangle, with its corner order unchanged, is found among the repaired ones.
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    if (!c.closed.empty()) {
      auto original = std::make_unique<CFaltrixDoc>();
      test::analyseFacets(*original, c.closed);
      double holeArea = 0;
      for (const Facet& f : c.closed) holeArea += facetArea(f);
      for (const Facet& f : c.punched) holeArea -= facetArea(f);
      // The patch need not match the punched facets, so the volume may differ from the closed
      // model's; the tolerance is the punched area plus 1e-9, which is just 1e-9 for the closed
      // case.
      EXPECT_NEAR(signedVolume(d), signedVolume(*original), holeArea + 1e-9);
      // Positive, as for facets that face outwards.
      EXPECT_GT(signedVolume(d), 0.0);
    }
    // Exactly one message per repair call, even when nothing was filled, e.g. "0 Löcher
    // geschlossen, 0 offen gelassen" for the closed cube.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, std::to_string(c.filled) + " Löcher geschlossen, " +
                                             std::to_string(c.leftOpen) + " offen gelassen");
    EXPECT_EQ(reporter.messages[0].caption, "Reparieren");
  }
}

TEST(ModelRepair, LeavesLoopsAboveTheLimitOpen) {
  // The missing top of the 4 × 4 grid cube is one loop of 16 edges.
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(
      *doc, gridCube(4, [](int axis, int side, int, int) { return axis == 2 && side == 1; }));
  // The same doc is repaired twice, so the limit 15 must come first and leave the 16-edge loop for
  // the run with 16, which shows that a loop of exactly the limit is filled.
  for (const auto& [limit, filled] : {std::pair{15, 0}, std::pair{16, 1}}) {
    RepairOptions options;
    options.fillHoles = true;
    options.maxHoleEdges = limit;
    const RepairResult result = repairModel(*doc, options);
    EXPECT_EQ(result.holesFilled, filled) << limit;
    EXPECT_EQ(result.holesLeftOpen, 1 - filled) << limit;
  }
  // The second run closed the only loop.
  EXPECT_EQ(doc->boundarySegmentCount, 0);
}

TEST(ModelRepair, RemovesStrayParts) {
  // The unit cube, an isolated triangle and a strip of two facets far away.
  std::vector<Facet> facets = test::cubeFacets();
  // The isolated triangle: area 0.5 and three points of its own.
  facets.push_back({{}, {Point3f{5, 0, 0}, Point3f{6, 0, 0}, Point3f{5, 1, 0}}});
  // With the next facet, a strip of two triangles sharing the edge (8,0,0)–(9,1,0): area 1 and
  // four points, so the model has 12 + 1 + 2 = 15 triangles and 8 + 3 + 4 = 15 points.
  facets.push_back({{}, {Point3f{8, 0, 0}, Point3f{9, 0, 0}, Point3f{9, 1, 0}}});
  facets.push_back({{}, {Point3f{8, 0, 0}, Point3f{9, 1, 0}, Point3f{8, 1, 0}}});
  struct Case {
    const char* name;
    StrayPartLimits limits;
    int32_t removed, triangles, points, meshes, isolated;
    std::string message;
  };
  // The triangle-count limit removes only the strip (2 < 3), while the isolated triangle goes only
  // with the first flag. The area limit likewise takes the strip, whose area 1 is under 15 % of a
  // total of 7 or more. {true, 12, 0} takes both but keeps the 12-triangle cube, so that limit is
  // strict. {false, 2, 1} keeps all, since 2 is not fewer than 2 and the strip's share is above 1
  // %.
  const Case cases[] = {
      {"isolated", {true, 0, 0}, 1, 14, 12, 2, 0, "1 Dreiecke entfernt"},
      {"fewer than 3 triangles", {false, 3, 0}, 2, 13, 11, 1, 1, "2 Dreiecke entfernt"},
      {"less than 15 % of the area", {false, 0, 15}, 2, 13, 11, 1, 1, "2 Dreiecke entfernt"},
      {"everything small", {true, 12, 0}, 3, 12, 8, 1, 0, "3 Dreiecke entfernt"},
      {"nothing that small", {false, 2, 1}, 0, 15, 15, 2, 1, "0 Dreiecke entfernt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingReporter reporter;
    auto doc = std::make_unique<CFaltrixDoc>();
    doc->reporter = &reporter;
    test::analyseFacets(*doc, facets);
    RepairOptions options;
    options.strayParts = c.limits;
    const RepairResult result = repairModel(*doc, options);
    EXPECT_EQ(result.trianglesRemoved, c.removed);
    EXPECT_EQ(doc->triangleCount, c.triangles);
    EXPECT_EQ(doc->distinctPointCount(), c.points);
    EXPECT_EQ(doc->meshCount, c.meshes);
    EXPECT_EQ(doc->isolatedTriangleCount, c.isolated);
    EXPECT_EQ(test::brokenInvariant(*doc), "");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, c.message);
  }
}

TEST(ModelRepair, RemovingEverythingLeavesAnEmptyModel) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, {{{}, {Point3f{5, 0, 0}, Point3f{6, 0, 0}, Point3f{5, 1, 0}}}});
  RepairOptions options;
  options.fillHoles = true;
  options.strayParts.isolated = true;
  const RepairResult result = repairModel(*doc, options);
  EXPECT_EQ(result.trianglesRemoved, 1);
  // The removed triangle's edges are counted neither as a filled hole nor as an open one.
  EXPECT_EQ(result.holesFilled + result.holesLeftOpen, 0);
  EXPECT_EQ(doc->triangleCount, 0);
  EXPECT_EQ(doc->pointCount, 0);
  EXPECT_EQ(doc->boundarySegmentCount + doc->isolatedTriangleCount + doc->meshCount, 0);
  // With no points left, the bounds fall back to the box from (0,0,0) to (100,100,100).
  EXPECT_EQ(doc->boundsMin, (Point3f{0, 0, 0}));
  EXPECT_EQ(doc->boundsMax, (Point3f{100, 100, 100}));
}

TEST(ModelRepair, SurvivesRecomputationAndUndo) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, without(test::cubeFacets(), [](int i) { return i < 2; }));
  doc->baselineTriangleCount = doc->triangleCount;
  recomputeTopology(*doc);  // takes the baseline copies of the open cube
  ASSERT_TRUE(doc->hasBaseline());

  RepairOptions options;
  options.fillHoles = true;
  repairModel(*doc, options);
  EXPECT_EQ(doc->geometryRepaired, 1);
  // The repair drops the open-cube baseline and moves baselineTriangleCount to the repaired 12 (10
  // kept plus 2 filling the face), so the recomputations below work on the closed cube.
  EXPECT_FALSE(doc->hasBaseline());
  EXPECT_EQ(doc->baselineTriangleCount, 12);

  // A recomputation starts from the repaired cube, and so does a later one.
  for (int run = 0; run < 2; ++run) {
    // Each of the two recomputations must keep all 12 triangles and every edge paired.
    recomputeTopologyWith(*doc, 0.0, false);
    EXPECT_EQ(doc->triangleCount, 12);
    EXPECT_TRUE(closedAndConsistent(*doc));
  }
  // Undoing a mirror turns the patch with the rest of the model.
  ASSERT_TRUE(mirrorModel(*doc, MirrorPlane::XY));
  // Records the mirror in the history, so undoTransform has a step to undo.
  pushTransform(*doc, 10, 0, 0, 0);
  ASSERT_TRUE(undoTransform(*doc));
  EXPECT_TRUE(closedAndConsistent(*doc));
  // Volume 1 and positive: the patch is back in place and faces outwards like the rest of the unit
  // cube.
  EXPECT_NEAR(signedVolume(*doc), 1.0, 1e-6);
}

}  // namespace
}  // namespace faltrix
