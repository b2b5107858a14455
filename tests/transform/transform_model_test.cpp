/*
 * Tests the model transformations on a 16 by 9 torus and on cubes. Covered are exact quarter
 * turns, mirroring, scaling to dimensions, the undo history, equal results for one and two
 * threads, and the refusal of steps that leave the float range. snapshot copies every array a
 * transformation may change, for exact comparison. cornerTriples compares geometry whatever the
 * triangle order. Most tests also require brokenInvariant to return empty, and
 * recomputeNormals(doc, false).below() to equal triangleCount, as the check that the stored
 * normals still fit the corners.
 */
#include "transform/transform_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/normals.h"
#include "support/recording_reporter.h"
#include "support/store_fixture.h"
#include "transform/transform_commands.h"
#include "transform/transform_history.h"
#include "transform/transform_range.h"

namespace faltrix {
namespace {

// Everything a transformation may change, copied out of the store for comparison.
struct Snapshot {
  std::vector<Point3f> points, normals;
  std::vector<Corners> vertices, neighbours;
  std::vector<EdgeCodes> codes;
  // The defaulted comparison compares every vector element by element, so any changed point,
  // normal, index or code fails it.
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const CFaltrixDoc& doc) {
  Snapshot s;
  // Only the first pointCount and triangleCount entries are copied, because the arrays in the
  // store may be longer.
  s.points.assign(doc.points.data(), doc.points.data() + doc.pointCount);
  const int32_t n = doc.triangleCount;
  s.normals.assign(doc.triangleNormals.data(), doc.triangleNormals.data() + n);
  s.vertices.assign(doc.triangleVertices.data(), doc.triangleVertices.data() + n);
  s.neighbours.assign(doc.triangleNeighbours.data(), doc.triangleNeighbours.data() + n);
  s.codes.assign(doc.edgeMatchCodes.data(), doc.edgeMatchCodes.data() + n);
  return s;
}

// The corner coordinates of every triangle, so that models can be compared whatever the order.
std::vector<std::array<Point3f, 3>> cornerTriples(const CFaltrixDoc& doc) {
  std::vector<std::array<Point3f, 3>> triples;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const Corners& c = doc.triangleVertices[t];
    // The corners are looked up through the shared points, so the triple holds coordinates, not
    // indices.
    triples.push_back({doc.points[c[0]], doc.points[c[1]], doc.points[c[2]]});
  }
  return triples;
}

class Transform : public ::testing::Test {
 protected:
  Transform() {
    test::analyseFacets(*doc, test::torusFacets(16, 9));
    recomputeNormals(*doc, true);  // the fixture's facets come without normals
  }
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
};

TEST_F(Transform, RotationAbout90DegreesIsExactAndKeepsTheInvariants) {
  // A +90 degree turn about Z maps (x, y, z) to (-y, x, z), so (1, 0, 0) becomes (0, 1, 0). The
  // result is sorted because the store keeps its points in order.
  std::vector<Point3f> expected(doc->points.data(), doc->points.data() + doc->pointCount);
  for (Point3f& p : expected) p = {-p[1], p[0], p[2]};
  std::sort(expected.begin(), expected.end());

  ASSERT_TRUE(rotateModel(*doc, Axis::Z, 90.0f));
  // Exact equality: a quarter turn must not add any rounding.
  EXPECT_EQ(std::vector<Point3f>(doc->points.data(), doc->points.data() + doc->pointCount),
            expected);
  EXPECT_EQ(test::brokenInvariant(*doc), "");
  EXPECT_EQ(recomputeNormals(*doc, false).below(), doc->triangleCount);
}

TEST_F(Transform, AngleNormalisationAndExactQuarterTurns) {
  struct Case {
    double angle, normalised, cosine, sine;
  };
  // -90 becomes 270, 450 becomes 90 and 360 becomes 0, while -360 becomes 360. The cosine and sine
  // of each quarter turn are exact.
  for (const Case& c : {Case{-90, 270, 0, -1}, Case{-360, 360, 1, 0}, Case{450, 90, 0, 1},
                        Case{180, 180, -1, 0}, Case{360, 0, 1, 0}}) {
    EXPECT_EQ(normaliseRotationAngle(c.angle), c.normalised) << c.angle;
    EXPECT_EQ(rotationCosineSine(c.normalised), std::make_pair(c.cosine, c.sine)) << c.angle;
  }
}

TEST_F(Transform, MinusNinetyEqualsTwoHundredSeventy) {
  auto other = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*other, test::torusFacets(16, 9));
  recomputeNormals(*other, true);
  // The rotations add up over the three axes, and both stores are compared after each one.
  for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    rotateModel(*doc, axis, -90.0f);
    rotateModel(*other, axis, 270.0f);
    EXPECT_EQ(snapshot(*doc), snapshot(*other));
  }
}

TEST_F(Transform, MirrorKeepsOrientationAndTwiceIsTheIdentity) {
  // Mirroring twice in the same plane must give back every array exactly, including neighbours and
  // match codes.
  const Snapshot before = snapshot(*doc);
  for (const MirrorPlane plane : {MirrorPlane::XY, MirrorPlane::XZ, MirrorPlane::YZ}) {
    ASSERT_TRUE(applyMirror(*doc, plane));
    EXPECT_EQ(test::brokenInvariant(*doc), "");
    // Stored normals still agree with the corners, so the orientation stayed outward.
    EXPECT_EQ(recomputeNormals(*doc, false).below(), doc->triangleCount);
    ASSERT_TRUE(applyMirror(*doc, plane));
    EXPECT_EQ(snapshot(*doc), before);
  }
  // Three planes, each mirrored twice, leave six history entries.
  EXPECT_EQ(doc->transformHistory.count, 6);
}

// Applies one of each kind, then undoes them one by one, checking the store after every step.
void transformAndUndo(CFaltrixDoc& doc, float angle) {
  ASSERT_TRUE(applyRotation(doc, Axis::X, angle));
  ASSERT_TRUE(applyMirror(doc, MirrorPlane::XZ));
  ASSERT_TRUE(applyScale(doc, {2.0f, 0.5f, 4.0f}));
  ASSERT_TRUE(applyMove(doc, {1.0, -2.0, 0.0}));
  // Corner placement is expected to move the bounds minimum to the origin.
  ASSERT_TRUE(applyPlacement(doc, Placement::Corner));
  EXPECT_EQ(doc.boundsMin, (Point3f{0, 0, 0}));
  EXPECT_EQ(test::brokenInvariant(doc), "");
  // The steps are undone until the history is empty; the remaining count is printed with any
  // failure to show which step broke.
  while (doc.transformHistory.count > 0) {
    ASSERT_TRUE(undoTransform(doc));
    EXPECT_EQ(test::brokenInvariant(doc), "") << doc.transformHistory.count;
  }
}

TEST_F(Transform, EveryTransformationAndItsUndoKeepTheInvariants) {
  const Point3f low = doc->boundsMin, high = doc->boundsMax;
  transformAndUndo(*doc, 33.0f);
  // Rotating by 33 degrees and back rounds the floats; nothing else moves.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(doc->boundsMin[axis], low[axis], 1e-5);
    EXPECT_NEAR(doc->boundsMax[axis], high[axis], 1e-5);
  }
}

TEST(TransformUndo, ExactStepsComeBackExactly) {
  auto doc = std::make_unique<CFaltrixDoc>();
  // With a 90 degree rotation every step is exact, so the corner coordinates come back exactly.
  // They are sorted because triangle order may change.
  test::analyseFacets(*doc, test::cubeFacets(2));
  auto before = cornerTriples(*doc);
  transformAndUndo(*doc, 90.0f);
  auto after = cornerTriples(*doc);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST_F(Transform, OperationsThatChangeNothingReturnFalse) {
  const Snapshot before = snapshot(*doc);
  // A unit scale, zero factors (read as 1, as the next test shows), a zero move, a zero angle and
  // no placement all return false and push nothing.
  EXPECT_FALSE(applyScale(*doc, {1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(applyScale(*doc, {0.0f, 1.0f, 0.0f}));
  EXPECT_FALSE(applyMove(*doc, {0.0, 0.0, 0.0}));
  EXPECT_FALSE(applyRotation(*doc, Axis::Z, 0.0f));
  EXPECT_FALSE(applyPlacement(*doc, Placement::None));
  EXPECT_EQ(snapshot(*doc), before);
  EXPECT_EQ(doc->transformHistory.count, 0);
  // On an empty store, mirror and move both return false.
  CFaltrixDoc empty;
  EXPECT_FALSE(applyMirror(empty, MirrorPlane::XY));
  EXPECT_FALSE(applyMove(empty, {1.0, 0.0, 0.0}));
}

TEST_F(Transform, ScaleRecomputesNormalsAndAZeroFactorIsUndoneAsOne) {
  ASSERT_TRUE(applyScale(*doc, {0.0f, 3.0f, 1.0f}));  // x stays, only y is scaled
  // The scale is expected to raise normalsRecomputed to 1.
  EXPECT_EQ(doc->normalsRecomputed, 1);
  EXPECT_EQ(recomputeNormals(*doc, false).below(), doc->triangleCount);
  const float minX = doc->boundsMin[0];
  ASSERT_TRUE(undoTransform(*doc));
  // The zero x factor is undone as 1, so the x bound comes back bit for bit.
  EXPECT_EQ(doc->boundsMin[0], minX);
}

TEST_F(Transform, DimensionsScaleToTheTargetExtents) {
  const std::array<float, 3> before = modelExtents(*doc);
  // The targets double x, keep y and halve z; the scaled extents must match them to float
  // precision.
  ASSERT_TRUE(applyDimensions(*doc, {before[0] * 2, before[1], before[2] / 2}));
  const std::array<float, 3> after = modelExtents(*doc);
  EXPECT_FLOAT_EQ(after[0], before[0] * 2);
  EXPECT_FLOAT_EQ(after[1], before[1]);
  EXPECT_FLOAT_EQ(after[2], before[2] / 2);
  // The history entry has the dimensions kind, not the plain scale kind.
  EXPECT_EQ(peekTransform(*doc).kind, kDimensionsKind);
}

TEST(TransformThreads, OneAndTwoThreadsResortAlike) {
  std::unique_ptr<CFaltrixDoc> docs[2] = {std::make_unique<CFaltrixDoc>(),
                                          std::make_unique<CFaltrixDoc>()};
  for (int i = 0; i < 2; ++i) {
    // One store uses one processor and the other two; the resorted arrays must come out identical.
    docs[i]->processorCount = i + 1;
    test::analyseFacets(*docs[i], test::torusFacets(250, 100));  // 50,000 triangles
    ASSERT_TRUE(rotateModel(*docs[i], Axis::Y, 30.0f));
    ASSERT_TRUE(mirrorModel(*docs[i], MirrorPlane::XY));
  }
  EXPECT_EQ(snapshot(*docs[0]), snapshot(*docs[1]));
  EXPECT_EQ(test::brokenInvariant(*docs[1]), "");
}

TEST(TransformHistory, HoldsTheNewest100AndUndoesThemInReverse) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, test::cubeFacets());
  EXPECT_EQ(undoText(peekTransform(*doc).kind), "--- Keine Transformation! ---");
  EXPECT_EQ(undoQuestion(peekTransform(*doc).kind), "--- Keine Transformation! ---");
  // After 101 moves the history holds its cap of 100, so the move by 1 is dropped and entries[0]
  // holds the move by 2.
  for (int i = 1; i <= 101; ++i) ASSERT_TRUE(applyMove(*doc, {double(i), 0.0, 0.0}));
  EXPECT_EQ(doc->transformHistory.count, 100);
  EXPECT_EQ(doc->transformHistory.entries[0].parameters[0], 2.0);  // the first one dropped
  EXPECT_EQ(undoText(peekTransform(*doc).kind), "Verschiebeung");
  EXPECT_EQ(undoQuestion(kScaleKind), "Skalierung rückgängig machen?");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(undoTransform(*doc));
  EXPECT_FALSE(undoTransform(*doc));
  EXPECT_EQ(peekTransform(*doc).kind, kNoTransform);
  EXPECT_EQ(doc->boundsMin[0], 1.0f);  // the dropped move stays applied
}

TEST(TransformHistory, UnknownKindIsNotUndoneAndStays) {
  CFaltrixDoc doc;
  // Kind 13 is not one that undo handles, so undo returns false and the entry stays.
  pushTransform(doc, 13, 0, 0, 0);
  EXPECT_FALSE(undoTransform(doc));
  EXPECT_EQ(doc.transformHistory.count, 1);
}

// A step whose result would leave the float range is refused before anything changes, with one
// message; the history stays as it was. Each case prepares the model, then takes the step.
TEST(TransformRange, StepsBeyondTheFloatRangeAreRefusedAndChangeNothing) {
  const std::vector<test::Facet> cube = test::cubeFacets(2);
  // This facet spans -3e38 to 3e38 in x, so placing its minimum at the origin would put its
  // maximum near 6e38, above the largest float (about 3.4e38).
  const std::vector<test::Facet> wide = {
      {{0, 0, 1}, {Point3f{-3e38f, 0, 0}, Point3f{3e38f, 0, 0}, Point3f{0, 1, 0}}}};
  using Step = std::function<bool(CFaltrixDoc&)>;  // true when refused
  const struct {
    const char* name;
    const std::vector<test::Facet>& facets;
    Step prepare, step;
  } cases[] = {
      {"scale",
       cube,
       {},
       [](CFaltrixDoc& d) {
         // Scaling y by 2e38 takes y coordinates past the float range unless their magnitude is
         // below about 1.7.
         return applyScale(d, {1, 2e38f, 1}).refused;
       }},
      {"dimensions",
       cube,
       {},
       [](CFaltrixDoc& d) {
         return applyDimensions(d, {2, 2, std::numeric_limits<float>::infinity()}).refused;
       }},
      {"move", cube,
       [](CFaltrixDoc& d) {
         // This preparation scales x close to the limit and is not refused, so the move of 1e38
         // that follows can cross it.
         return applyScale(d, {1.7e38f, 1, 1}).refused;
       },
       [](CFaltrixDoc& d) {
         return applyMove(d, {1e38, 0, 0}).refused;
       }},
      {"rotation", cube,
       [](CFaltrixDoc& d) {
         // After x and y are scaled by 1.5e38, a 45 degree turn mixes them, and a coordinate can
         // grow by up to a factor of √2.
         return applyScale(d, {1.5e38f, 1.5e38f, 1}).refused;
       },
       [](CFaltrixDoc& d) { return applyRotation(d, Axis::Z, 45.0f).refused; }},
      {"placement",
       wide,
       {},
       [](CFaltrixDoc& d) { return applyPlacement(d, Placement::Corner).refused; }},
      {"undo", cube,
       [](CFaltrixDoc& d) {
         // A scale entry of 1e-39 is pushed directly; undoing it needs the factor 1e39, above the
         // largest float.
         pushTransform(d, kScaleKind, 1e-39, 1, 1);
         return false;
       },
       [](CFaltrixDoc& d) { return !undoTransform(d); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = std::make_unique<CFaltrixDoc>();
    test::RecordingReporter reporter;
    // The recording reporter collects the messages, so the test can require exactly one refusal
    // message.
    doc->reporter = &reporter;
    test::analyseFacets(*doc, c.facets);
    // An empty std::function means no preparation.
    if (c.prepare) {
      ASSERT_FALSE(c.prepare(*doc));
    }
    // The state is taken after the preparation, so only the step itself is judged.
    const Snapshot before = snapshot(*doc);
    const Point3f low = doc->boundsMin, high = doc->boundsMax;
    const int32_t history = doc->transformHistory.count;
    EXPECT_TRUE(c.step(*doc));
    EXPECT_EQ(snapshot(*doc), before);
    EXPECT_EQ(doc->boundsMin, low);
    EXPECT_EQ(doc->boundsMax, high);
    EXPECT_EQ(doc->transformHistory.count, history);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, "Transformation nicht möglich");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Exclamation);
  }
}

TEST(TransformRange, TheLargestFloatIsWithinRange) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, test::cubeFacets(2));
  const float largest = std::numeric_limits<float>::max();
  // Half the largest float as a factor is accepted and the largest float is not. A NaN move counts
  // as leaving the range, and a mirror never does.
  EXPECT_FALSE(leavesFloatRange(*doc, {kScaleKind, {largest / 2.0, 1, 1}}));
  EXPECT_TRUE(leavesFloatRange(*doc, {kScaleKind, {largest, 1, 1}}));
  EXPECT_TRUE(leavesFloatRange(*doc, {kMoveKind, {0, std::nan(""), 0}}));
  EXPECT_FALSE(leavesFloatRange(*doc, {kMirrorXYKind, {}}));
  // Dimensions aiming at exactly the largest float are accepted, and the x bound lands on it
  // exactly.
  const TransformResult result = applyDimensions(*doc, {largest, 2, 2});
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(result.refused);
  EXPECT_EQ(doc->boundsMax[0], largest);
}

}  // namespace
}  // namespace faltrix
