/*
 * Makes each topology recomputation start from one saved copy of the geometry, then welds points,
 * analyses and labels meshes, timing the whole run. The first call takes the baseline copies, and
 * later calls restore them, re-sorting points when needed, so results never build on an earlier
 * weld. topologyRecomputed tells whether the weld got its map; only then do the analysis and
 * labelling run. The other functions check for points with a warning, format the tolerance for the
 * dialog, and store the dialog's choices before recomputing.
 */
#include "analysis/topology_recompute.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <new>

#include "analysis/point_search.h"
#include "analysis/topology.h"
#include "model/statistics.h"
#include "transform/model_resort.h"

namespace faltrix {

namespace {

constexpr int32_t kProgressFromTriangles = 100'000;

void restoreBaseline(CFaltrixDoc& doc) {
  std::copy(doc.baselineVertices.begin(), doc.baselineVertices.end(), doc.triangleVertices.data());
  std::copy(doc.baselineNormals.begin(), doc.baselineNormals.end(), doc.triangleNormals.data());
  doc.triangleCount = doc.baselineTriangleCount;
  std::copy(doc.baselinePoints.begin(), doc.baselinePoints.end(), doc.points.data());
  doc.pointCount = doc.baselinePointCount;
  // Transformations change the copies without keeping them ordered; the weld needs the order.
  if (doc.transformHistory.count > 0 || !pointsAscending(doc)) resortPoints(doc);
}

// Copies only the first baselineTriangleCount triangles; baselinePointCount is set only after all
// three copies have succeeded, and a failed allocation frees whatever was already copied.
bool takeBaseline(CFaltrixDoc& doc) {
  const int32_t triangles = doc.baselineTriangleCount;
  try {
    doc.baselineVertices.assign(doc.triangleVertices.data(),
                                doc.triangleVertices.data() + triangles);
    doc.baselineNormals.assign(doc.triangleNormals.data(), doc.triangleNormals.data() + triangles);
    doc.baselinePoints.assign(doc.points.data(), doc.points.data() + doc.pointCount);
  } catch (const std::bad_alloc&) {
    doc.freeBaseline();
    return false;
  }
  doc.baselinePointCount = doc.pointCount;
  return true;
}

}  // namespace

RecomputeResult recomputeTopology(CFaltrixDoc& doc) {
  // Nothing loaded: the default result, analysed false and zero seconds.
  if (doc.baselineTriangleCount < 1) return {};
  const auto start = std::chrono::steady_clock::now();
  if (doc.hasBaseline()) {
    restoreBaseline(doc);
  } else if (!takeBaseline(doc)) {
    return {};
  }

  if (doc.triangleCount >= kProgressFromTriangles) {
    doc.openProgressBar("Schritt 1: Identische Punkte werden gesucht ...");
    doc.startProgress(doc.pointCount);
  }
  // The weld turns the wait cursor on and sets the flag once its map is allocated; without the
  // map nothing more is done.
  const int32_t recomputedBefore = doc.topologyRecomputed;
  // Cleared so that a nonzero value after the weld can only come from the weld itself; on failure
  // the previous value is put back below.
  doc.topologyRecomputed = 0;
  weldPoints(doc);
  const bool welded = doc.topologyRecomputed != 0;
  if (welded) {
    analyseGeometry(doc);
    labelMeshes(doc);
    doc.showAll();
  } else {
    doc.topologyRecomputed = recomputedBefore;
  }
  // Runs on both paths, ending the busy state the weld turned on.
  doc.closeProgressBar();
  doc.reporter->setBusy(false);
  // Timed from before the restore or copy, so the seconds include it.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {welded, elapsed.count()};
}

bool checkGeometryForRecompute(CFaltrixDoc& doc) {
  if (doc.distinctPointCount() != 0) return true;
  doc.reporter->showMessage(
      {kNoGeometryText, kNoGeometryCaption, MessageIcon::Exclamation, MessageButtons::Ok});
  return false;
}

std::string toleranceText(float tolerance) {
  // "%f" of the C locale, whatever locale a GUI has set.
  char text[64];
  // Fixed notation with six decimals; 64 bytes hold even the largest finite float, which is 39
  // integer digits plus the point and six decimals.
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(tolerance),
                                    std::chars_format::fixed, 6);
  return trimDecimal(std::string(text, result.ptr));
}

RecomputeResult recomputeTopologyWith(CFaltrixDoc& doc, double tolerance, bool removeDuplicates) {
  doc.setPointTolerance(static_cast<float>(tolerance));
  doc.setRemoveDuplicates(removeDuplicates ? 1 : 0);
  return recomputeTopology(doc);
}

}  // namespace faltrix
