/*
 * Checks that a topology recompute starts again from a stored baseline: tolerance zero gives back
 * the model as loaded, duplicates removed by one run return in the next, and later transformations
 * carry into the baseline. The fixture loads facets from a binary STL in a temporary folder, then
 * resets the recording reporter so that checks see only what the recompute reported.
 */
#include "analysis/topology_recompute.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/normals.h"
#include "model/load_pipeline.h"
#include "model/statistics.h"
#include "support/recording_reporter.h"
#include "support/store_fixture.h"
#include "transform/transform_commands.h"

namespace faltrix {
namespace {

// The model as a load leaves it, for comparison after recomputations.
struct Geometry {
  std::vector<std::string> statistics;
  std::vector<Point3f> points, normals;
  std::vector<Corners> vertices;
  bool operator==(const Geometry&) const = default;
};

// Copies only the first pointCount and triangleCount entries, because the arrays may hold stale
// entries beyond the counts that must not take part in the comparison.
Geometry geometryOf(const CFaltrixDoc& doc) {
  Geometry g;
  for (const StatisticsField& field : statisticsFields(doc)) g.statistics.push_back(field.value);
  g.points.assign(doc.points.data(), doc.points.data() + doc.pointCount);
  g.normals.assign(doc.triangleNormals.data(), doc.triangleNormals.data() + doc.triangleCount);
  g.vertices.assign(doc.triangleVertices.data(), doc.triangleVertices.data() + doc.triangleCount);
  return g;
}

class RecomputeTopology : public ::testing::Test {
 protected:
  RecomputeTopology() { doc->reporter = &reporter; }

  void load(const std::vector<test::Facet>& facets) {
    const std::string path = dir.file("model.stl");
    test::writeBinaryStl(path, "model", facets);
    ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded);
    // Clears what the load reported, so opened, closed and messages count only calls made after
    // load. Assignment keeps the object at the address doc->reporter points to.
    reporter = test::RecordingReporter();
  }

  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
  test::TempDir dir;
};

TEST_F(RecomputeTopology, ToleranceZeroGivesBackTheLoadedModel) {
  load(test::torusFacets(16, 9));
  const Geometry loaded = geometryOf(*doc);
  // Hiding everything first lets the check on triangleVisible[0] show that a recompute makes
  // triangles visible again.
  doc->hideAll();

  ASSERT_TRUE(recomputeTopologyWith(*doc, 1.5, false).analysed);
  EXPECT_GT(doc->mergedPointCount, 0);
  EXPECT_LT(doc->triangleCount, loaded.vertices.size());
  EXPECT_EQ(doc->pointTolerance, 1.5f);
  EXPECT_EQ(doc->topologyRecomputed, 1);
  EXPECT_EQ(doc->triangleVisible[0], 1);

  reverseNormals(*doc, false);  // not part of the baseline: undone by the next run
  ASSERT_TRUE(recomputeTopologyWith(*doc, 0.0, false).analysed);
  // Equal to the snapshot taken before the first recompute, so both the 1.5 merge and the reversed
  // normals are gone.
  EXPECT_EQ(geometryOf(*doc), loaded);
  EXPECT_EQ(test::brokenInvariant(*doc), "");
  EXPECT_EQ(reporter.opened, 0);  // below 100,000 triangles
}

TEST_F(RecomputeTopology, RemovedDuplicatesComeBack) {
  std::vector<test::Facet> facets = test::cubeFacets();
  facets.push_back(facets[3]);
  load(facets);
  EXPECT_EQ(doc->triangleCount, 13);
  ASSERT_TRUE(recomputeTopologyWith(*doc, 0.0, true).analysed);
  EXPECT_EQ(doc->triangleCount, 12);
  EXPECT_EQ(doc->duplicateTriangleCount, 1);
  EXPECT_EQ(doc->duplicatesRemovedCount, 1);
  // Without removal the duplicate comes back from the baseline, and the removed count falls back
  // to 0.
  ASSERT_TRUE(recomputeTopologyWith(*doc, 0.0, false).analysed);
  EXPECT_EQ(doc->triangleCount, 13);
  EXPECT_EQ(doc->duplicatesRemovedCount, 0);
}

TEST_F(RecomputeTopology, BaselineFollowsTransformations) {
  load(test::torusFacets(16, 9));
  ASSERT_TRUE(recomputeTopologyWith(*doc, 0.0, false).analysed);  // takes the copies
  ASSERT_TRUE(applyRotation(*doc, Axis::Z, 90.0f));
  ASSERT_TRUE(applyMirror(*doc, MirrorPlane::YZ));
  ASSERT_TRUE(applyScale(*doc, {2.0f, 2.0f, 0.5f}));
  const Geometry transformed = geometryOf(*doc);

  // The second recompute starts from the transformed baseline. Its points and statistics match the
  // model after rotation, mirror and scale, not the ones read from the file.
  ASSERT_TRUE(recomputeTopologyWith(*doc, 0.0, false).analysed);
  const Geometry recomputed = geometryOf(*doc);
  EXPECT_EQ(recomputed.points, transformed.points);
  EXPECT_EQ(recomputed.statistics, transformed.statistics);
  EXPECT_EQ(test::brokenInvariant(*doc), "");
  EXPECT_EQ(recomputeNormals(*doc, false).below(), doc->triangleCount);
}

TEST_F(RecomputeTopology, LargeModelsShowBothSteps) {
  // Together with the previous test, which shows no progress window below 100,000 triangles, this
  // puts the threshold at exactly 100,000.
  load(test::torusFacets(250, 200));  // 100,000 triangles
  ASSERT_TRUE(recomputeTopology(*doc).analysed);
  EXPECT_EQ(reporter.opened, 1);
  EXPECT_EQ(reporter.closed, 1);
  ASSERT_GE(reporter.progressTexts.size(), 2u);
  EXPECT_EQ(reporter.progressTexts[0], "Schritt 1: Identische Punkte werden gesucht ...");
  EXPECT_EQ(reporter.progressTexts[1], "Schritt 2: Geometrie wird analysiert ...");
  EXPECT_FALSE(reporter.busy());
}

TEST_F(RecomputeTopology, NothingLoadedIsWarnedAndNotRecomputed) {
  EXPECT_FALSE(checkGeometryForRecompute(*doc));
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text,
            "Es ist keine Geometrie zur Neuberechnung der Topologie vorhanden!  ");
  EXPECT_EQ(reporter.messages[0].caption, "Keine Geometrie vorhanden");
  EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_FALSE(recomputeTopology(*doc).analysed);
  EXPECT_FALSE(doc->hasBaseline());
}

// Zeros after the last significant digit are dropped, but one decimal always stays: 2.0 keeps its
// .0, and 0.05 keeps both digits.
TEST(ToleranceText, TrimsTrailingZeros) {
  EXPECT_EQ(toleranceText(0.0f), "0.0");
  EXPECT_EQ(toleranceText(0.1f), "0.1");
  EXPECT_EQ(toleranceText(0.05f), "0.05");
  EXPECT_EQ(toleranceText(2.0f), "2.0");
}

}  // namespace
}  // namespace faltrix
