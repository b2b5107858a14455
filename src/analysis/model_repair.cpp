#include "analysis/model_repair.h"

#include <algorithm>
#include <chrono>

#include "analysis/boundary_loops.h"
#include "analysis/hole_filling.h"
#include "analysis/point_search.h"
#include "analysis/topology.h"
#include "geom/facet_normal.h"

namespace faltrix {
namespace {

constexpr int32_t kProgressFromTriangles = 100'000;

// Drops the points that only removed triangles used and renumbers the corners; points nobody used
// before (merged away by a weld) stay, so mergedPointCount keeps its meaning. The order of the
// points, and with it the smallest corner of each triangle, is kept.
void removeOrphanedPoints(CFaltrixDoc& doc, const std::vector<uint8_t>& usedBefore) {
  std::vector<uint8_t> used(doc.pointCount, 0);
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t p : doc.triangleVertices[t]) used[p] = 1;
  }
  std::vector<int32_t> newIndex(doc.pointCount, -1);
  int32_t kept = 0;
  for (int32_t p = 0; p < doc.pointCount; ++p) {
    if (usedBefore[p] && !used[p]) continue;
    doc.points[kept] = doc.points[p];
    newIndex[p] = kept++;
  }
  if (kept == doc.pointCount) return;
  doc.pointCount = kept;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t& p : doc.triangleVertices[t]) p = newIndex[p];
  }
  if (doc.pointCount < 2) {
    // The box of an empty model.
    doc.boundsMin = {0.0f, 0.0f, 0.0f};
    doc.boundsMax = {100.0f, 100.0f, 100.0f};
  } else {
    computeBounds(doc);
  }
}

// Compacts the kept triangles, appends the patches with their normals and drops orphaned points.
void rewriteTriangles(CFaltrixDoc& doc, const std::vector<uint8_t>& removed,
                      const std::vector<Corners>& added) {
  std::vector<uint8_t> usedBefore(doc.pointCount, 0);
  int32_t kept = 0;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t p : doc.triangleVertices[t]) usedBefore[p] = 1;
    if (!removed.empty() && removed[t]) continue;
    doc.triangleVertices[kept] = doc.triangleVertices[t];
    doc.triangleNormals[kept] = doc.triangleNormals[t];
    ++kept;
  }
  for (Corners corners : added) {
    // Corner 0 the smallest index, as after a load; rotating keeps the orientation.
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    doc.triangleVertices[kept] = corners;
    facetNormal(doc.points[corners[0]], doc.points[corners[1]], doc.points[corners[2]],
                doc.triangleNormals[kept]);
    ++kept;
  }
  doc.triangleCount = kept;
  removeOrphanedPoints(doc, usedBefore);
}

// The analysis again. Repairs that earlier runs made cannot be found again but stay counted: the
// duplicates removed before, and the corrected orientations unless this run corrects some (patches
// continue their surroundings, so normally it finds none).
void analyseAgain(CFaltrixDoc& doc) {
  const int32_t reversedBefore = doc.reversedNormalCount;
  const int32_t duplicatesRemovedBefore = doc.duplicatesRemovedCount;
  analyseGeometry(doc);
  labelMeshes(doc);
  if (doc.reversedNormalCount == 0) doc.reversedNormalCount = reversedBefore;
  doc.duplicateTriangleCount += duplicatesRemovedBefore;
  doc.duplicatesRemovedCount += duplicatesRemovedBefore;
  doc.showAll();
}

}  // namespace

RepairResult repairModel(CFaltrixDoc& doc, const RepairOptions& options) {
  RepairResult result;
  const auto start = std::chrono::steady_clock::now();
  doc.reporter->setBusy(true);
  if (doc.triangleCount >= kProgressFromTriangles) {
    doc.openProgressBar("Modell wird repariert ...");
  }

  std::vector<uint8_t> removed;
  result.trianglesRemoved = markStrayParts(doc, options.strayParts, removed);
  HolePatches patches;
  if (options.fillHoles) {
    const BoundaryLoops loops = findBoundaryLoops(doc, removed);
    doc.startProgress(static_cast<int32_t>(loops.loops.size()));
    const int64_t room = int64_t{MaxTriangles} - (doc.triangleCount - result.trianglesRemoved);
    patches = patchHoles(doc, loops, options.maxHoleEdges, room);
  }
  result.holesFilled = patches.filled;
  result.holesLeftOpen = patches.leftOpen;
  result.trianglesAdded = static_cast<int32_t>(patches.triangles.size());
  result.changed = result.trianglesRemoved > 0 || result.trianglesAdded > 0;

  if (result.changed) {
    rewriteTriangles(doc, removed, patches.triangles);
    analyseAgain(doc);
    // The repaired model is what a later recomputation starts from.
    doc.freeBaseline();
    doc.baselinePointCount = 0;
    doc.baselineTriangleCount = doc.triangleCount;
    doc.geometryRepaired = 1;
  }
  doc.closeProgressBar();
  doc.reporter->setBusy(false);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  result.seconds = elapsed.count();
  const std::string report = repairReport(options, result);
  if (!report.empty()) {
    doc.reporter->showMessage(
        {report, kRepairCaption, MessageIcon::Information, MessageButtons::Ok});
  }
  return result;
}

std::optional<RepairResult> confirmAndRepair(CFaltrixDoc& doc, const RepairOptions& options) {
  if (doc.triangleCount < 1) {
    doc.reporter->showMessage({kNoRepairGeometryText, kNoRepairGeometryCaption,
                               MessageIcon::Exclamation, MessageButtons::Ok});
    return std::nullopt;
  }
  const MessageAnswer answer = doc.reporter->showMessage(
      {kRepairConfirmText, kRepairCaption, MessageIcon::Question, MessageButtons::OkCancel});
  if (answer != MessageAnswer::Ok) return std::nullopt;
  return repairModel(doc, options);
}

std::string repairReport(const RepairOptions& options, const RepairResult& result) {
  std::string text;
  if (options.fillHoles) {
    text = std::to_string(result.holesFilled) + " Löcher geschlossen, " +
           std::to_string(result.holesLeftOpen) + " offen gelassen";
  }
  const StrayPartLimits& limits = options.strayParts;
  if (limits.isolated || limits.minMeshTriangles > 0 || limits.minMeshAreaPercent > 0) {
    if (!text.empty()) text += "\r\n";
    text += std::to_string(result.trianglesRemoved) + " Dreiecke entfernt";
  }
  return text;
}

}  // namespace faltrix
