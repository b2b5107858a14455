/*
 * Implements the model store around arrays that the constructor sizes once, at MaxTriangles or
 * MaxPoints entries. forEachModelArray names each of them, so isReserved checks the same set that
 * deleteContents discards. The progress protocol forwards to the reporter, and visibility writes
 * touch only indices below triangleCount. deleteContents resets counts, counters, bounds, baseline
 * and change flags, but leaves the view refit flag and the transformation history alone.
 */
#include "model/modelstore.h"

#include <malloc.h>

#include <cstdlib>

namespace faltrix {

namespace {
// The default target of reporter, so it never needs a null check.
SilentReporter silentReporter;
}  // namespace

CFaltrixDoc::CFaltrixDoc()
    : triangleVertices(MaxTriangles),
      triangleNeighbours(MaxTriangles),
      meshIds(MaxTriangles),  // zero-filled over the whole capacity
      points(MaxPoints),
      triangleNormals(MaxTriangles),
      triangleMinX(MaxTriangles),
      triangleMaxX(MaxTriangles),
      triangleMinY(MaxTriangles),
      triangleMaxY(MaxTriangles),
      triangleMinZ(MaxTriangles),
      triangleMaxZ(MaxTriangles),
      orientationSigns(MaxTriangles),
      edgeMatchCodes(MaxTriangles),
      triangleVisible(MaxTriangles),
      reporter(&silentReporter) {}

// A template over Doc, so one list serves both the const isReserved and the non-const
// deleteContents; an array missing here is neither checked nor discarded.
template <typename Doc, typename Work>
void CFaltrixDoc::forEachModelArray(Doc& doc, Work work) {
  work(doc.triangleVertices);
  work(doc.triangleNeighbours);
  work(doc.meshIds);
  work(doc.points);
  work(doc.triangleNormals);
  for (auto* box : {&doc.triangleMinX, &doc.triangleMaxX, &doc.triangleMinY, &doc.triangleMaxY,
                    &doc.triangleMinZ, &doc.triangleMaxZ})
    work(*box);
  work(doc.orientationSigns);
  work(doc.edgeMatchCodes);
  work(doc.triangleVisible);
}

bool CFaltrixDoc::isReserved() const {
  bool reserved = true;
  forEachModelArray(*this, [&](const auto& array) { reserved = reserved && bool(array); });
  return reserved;
}

void CFaltrixDoc::freeBaseline() {
  // Swapping with an empty vector hands the memory back, where clear would keep it as capacity.
  std::vector<Corners>().swap(baselineVertices);
  std::vector<Point3f>().swap(baselinePoints);
  std::vector<Point3f>().swap(baselineNormals);
}

bool CFaltrixDoc::anyChangeFlag() const {
  return orientationCorrected || normalsReversed || geometryRepaired || normalsRecomputed ||
         topologyRecomputed;
}

void CFaltrixDoc::clearChangeFlags() {
  orientationCorrected = normalsReversed = geometryRepaired = normalsRecomputed =
      topologyRecomputed = 0;
}

void CFaltrixDoc::openProgressBar(const std::string& text) {
  progressBar = reporter->openProgress(text);
  if (progressBar) reporter->setProgressRange(0, 100);
}

void CFaltrixDoc::startProgress(int32_t elementCount) {
  // Integer division: 500 elements give step 5, so positions 0, 1, 2 show at indices 0, 5, 10;
  // under 100 elements the step is 0.
  progressStep = elementCount / 100;
  progressNextAt = 0;
  progressPosition = 0;
}

void CFaltrixDoc::stepProgress() {
  reporter->setProgressPosition(progressPosition);
  ++progressPosition;
  progressNextAt += progressStep;
}

void CFaltrixDoc::closeProgressBar() {
  if (progressBar) reporter->closeProgress();
  progressBar = false;
}

int32_t CFaltrixDoc::absoluteReversedNormalCount() const {
  return std::abs(reversedNormalCount);
}

// Reading clears the flag, so only the first caller after it was set sees true.
bool CFaltrixDoc::takeViewRefitPending() {
  const bool pending = viewRefitPending != 0;
  viewRefitPending = 0;
  return pending;
}

void CFaltrixDoc::setPointTolerance(float tolerance) {
  // A NaN fails the comparison too and is ignored.
  if (tolerance >= 0.0f) pointTolerance = tolerance;
}

void CFaltrixDoc::setSaveFolder(const std::string& path) {
  // "/a" switches the folder off; "/tmp" becomes "/tmp/".
  if (path.size() > 2) {
    useSaveFolder = 1;
    saveFolder = path;
    if (saveFolder.back() != '/') saveFolder += '/';
  } else {
    useSaveFolder = 0;
    saveFolder.clear();
  }
}

void CFaltrixDoc::setVisibility(int32_t meshId, bool allTriangles, uint8_t value) {
  for (int32_t t = 0; t < triangleCount; ++t) {
    // With allTriangles set, meshId is not looked at.
    if (allTriangles || meshIds[t] == meshId) triangleVisible[t] = value;
  }
}

void CFaltrixDoc::hideAll() {
  setVisibility(0, true, 0);
}
void CFaltrixDoc::showAll() {
  triangleVisible.commit(0, triangleCount);
  setVisibility(0, true, 1);
}
void CFaltrixDoc::hideMesh(int32_t id) {
  setVisibility(id, false, 0);
}
void CFaltrixDoc::showMesh(int32_t id) {
  setVisibility(id, false, 1);
}

void CFaltrixDoc::invertVisibility() {
  for (int32_t t = 0; t < triangleCount; ++t) triangleVisible[t] = 1 - triangleVisible[t];
}

void CFaltrixDoc::hideTriangle(int32_t t) {
  if (t >= 0 && t < triangleCount) triangleVisible[t] = 0;
}

void CFaltrixDoc::showTriangle(int32_t t) {
  if (t >= 0 && t < triangleCount) triangleVisible[t] = 1;
}

void CFaltrixDoc::deleteContents() {
  boundsMin = {0.0f, 0.0f, 0.0f};
  boundsMax = {100.0f, 100.0f, 100.0f};
  baselinePointCount = baselineTriangleCount = pointCount = triangleCount = 0;
  degenerateRemovedOnRead = nonfiniteRemovedOnRead = degenerateRemovedByWeld =
      boundarySegmentCount = mergedPointCount = duplicateTriangleCount = duplicatesRemovedCount =
          reversedNormalCount = isolatedTriangleCount = missingNormalCount = meshCount =
              sharedEdgeCount = 0;
  pointTolerance = 0.0f;
  saveFormatOverride = 2;
  freeBaseline();
  clearChangeFlags();
  // The next model starts from zero-filled arrays, as the first one did.
  forEachModelArray(*this, [](auto& array) { array.discard(); });
  malloc_trim(0);  // the heap's free memory (baseline copies, load buffers) back to the system
}

void CFaltrixDoc::newEmptyModel() {
  deleteContents();
  // loadModelFile makes these three resets itself after deleteContents; an empty model needs them
  // here.
  viewRefitPending = 1;
  transformHistory.count = 0;
  removeDuplicates = 0;
}

}  // namespace faltrix
