// CFaltrixDoc: the model store. One triangle model at a time in fixed-capacity arrays reserved
// once per program run, with the results of the mesh analysis, visibility, bounding box, title,
// baseline geometry, transformation history and the options that loading and saving depend on.
// Every operation of the core reads and writes these fields directly.
//
// Invariants after every load and every recomputation:
//  - triangles ascend by (minX, minY, minZ, maxX, maxY, maxZ) and every per-triangle array follows;
//  - every coordinate is finite (the readers leave out facets with NaN or infinite coordinates,
//    and transformations whose result would leave the float range are refused);
//  - points ascend by (x, y, z); right after a load no two neighbouring points are bitwise equal
//    and each triangle's corner 0 is its smallest point index;
//  - no triangle has two equal point indices;
//  - triangleNeighbours is symmetric through edgeMatchCodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/fixed_array.h"
#include "model/reporter.h"

namespace faltrix {

inline constexpr int32_t MaxTriangles = 10'000'000;
inline constexpr int32_t MaxPoints = 30'000'000;
inline constexpr int32_t MaxTransformHistory = 100;
inline constexpr std::size_t ModelTitleCapacity = 1024;

using Corners = std::array<int32_t, 3>;   // point indices, counter-clockwise from outside
using Point3f = std::array<float, 3>;     // x, y, z
using EdgeCodes = std::array<int8_t, 3>;  // per edge: e + 1, ~e or 0

// One entry of the transformation history: a kind code and three parameters.
struct TransformEntry {
  int32_t kind = 0;
  std::array<double, 3> parameters{};
};

struct TransformHistory {
  int32_t count = 0;
  std::array<TransformEntry, MaxTransformHistory> entries{};
};

class CFaltrixDoc {
 public:
  CFaltrixDoc();
  CFaltrixDoc(const CFaltrixDoc&) = delete;
  CFaltrixDoc& operator=(const CFaltrixDoc&) = delete;

  // --- Options and status ---
  uint8_t viewRefitPending = 1;
  int32_t showStatisticsAfterOpen = 1;
  int32_t messageAfterSave = 1;
  int32_t removeDuplicates = 0;
  int32_t asciiFormat = 1;
  int32_t saveFormatOverride = 2;  // 0 binary, 1 ASCII, 2 none
  int32_t processorCount = 1;      // refreshed at every load and save

  // --- Analysis counters ---
  int32_t degenerateRemovedOnRead = 0;
  // Facets of the file with a NaN or infinite coordinate, left out by the readers.
  int32_t nonfiniteRemovedOnRead = 0;
  int32_t degenerateRemovedByWeld = 0;
  int32_t boundarySegmentCount = 0;
  int32_t mergedPointCount = 0;
  int32_t duplicateTriangleCount = 0;
  int32_t duplicatesRemovedCount = 0;
  int32_t reversedNormalCount = 0;  // signed; shown as its absolute value
  int32_t isolatedTriangleCount = 0;
  int32_t missingNormalCount = 0;
  int32_t meshCount = 0;
  // Edge entries met as shared by three or more triangles in the last labelling, paired or not.
  int32_t sharedEdgeCount = 0;

  // --- Counts ---
  int32_t pointCount = 0;
  int32_t triangleCount = 0;

  // --- Triangle and point arrays (MaxTriangles or MaxPoints entries) ---
  FixedArray<Corners> triangleVertices;
  FixedArray<Corners> triangleNeighbours;  // triangle index, -1 free edge, -2 unpaired shared edge
  FixedArray<int32_t> meshIds;             // 1 … meshCount, -1 isolated
  float pointTolerance = 0.0f;
  FixedArray<Point3f> points;
  FixedArray<Point3f> triangleNormals;
  Point3f boundsMin{0.0f, 0.0f, 0.0f};
  Point3f boundsMax{100.0f, 100.0f, 100.0f};
  FixedArray<float> triangleMinX, triangleMaxX, triangleMinY, triangleMaxY, triangleMinZ,
      triangleMaxZ;
  FixedArray<int8_t> orientationSigns;
  FixedArray<EdgeCodes> edgeMatchCodes;
  FixedArray<uint8_t> triangleVisible;

  // --- Title and saving ---
  std::array<char, ModelTitleCapacity> modelTitle{};  // zero-terminated
  int32_t saveFormat = 2;                             // 0 binary, 1 ASCII, 2 keep the loaded format
  int32_t useSaveFolder = 0;
  std::string saveFolder;  // ends with the path separator when set

  // --- Baseline geometry, copied lazily by the first topology recomputation after a load ---
  int32_t baselinePointCount = 0;
  int32_t baselineTriangleCount = 0;
  std::vector<Corners> baselineVertices;  // empty stands for "not taken"
  std::vector<Point3f> baselinePoints;
  std::vector<Point3f> baselineNormals;
  bool hasBaseline() const { return !baselineVertices.empty(); }
  void freeBaseline();

  TransformHistory transformHistory;

  // --- Change flags (0 or 1) ---
  int32_t orientationCorrected = 0;
  int32_t normalsReversed = 0;
  int32_t geometryRepaired = 0;
  int32_t normalsRecomputed = 0;
  int32_t topologyRecomputed = 0;
  bool anyChangeFlag() const;
  void clearChangeFlags();

  // --- Progress protocol of long operations ---
  // The reporter is never null; it defaults to a silent one.
  Reporter* reporter;
  bool progressBar = false;  // a progress bar is open
  int32_t progressNextAt = 0;
  int32_t progressPosition = 0;
  int32_t progressStep = 0;

  // Opens the bar with `text` and the range 0 to 100; progressBar tells whether it opened.
  void openProgressBar(const std::string& text);
  // Starts the element protocol over `elementCount` elements: step = count / 100, next at 0.
  void startProgress(int32_t elementCount);
  // When element `index` has reached progressNextAt: show the position and move on by one step.
  void advanceProgress(int32_t index) {
    if (progressBar && index == progressNextAt) stepProgress();
  }
  // The same for an index that may have passed progressNextAt by several steps at once: shows
  // each of them.
  void advanceProgressTo(int32_t index) {
    while (progressBar && progressStep > 0 && index >= progressNextAt) stepProgress();
  }
  void closeProgressBar();

  // --- Read access ---
  int32_t degenerateCount() const { return degenerateRemovedOnRead + degenerateRemovedByWeld; }
  int32_t distinctPointCount() const { return pointCount - mergedPointCount; }
  int32_t absoluteReversedNormalCount() const;
  bool takeViewRefitPending();

  // --- Option setters ---
  void setShowStatisticsAfterOpen(int32_t value) { showStatisticsAfterOpen = value; }
  void setMessageAfterSave(int32_t value) { messageAfterSave = value; }
  void setRemoveDuplicates(int32_t value) { removeDuplicates = value; }
  void setSaveFormat(int32_t value) { saveFormat = value; }
  void setSaveFormatOverride(int32_t value) { saveFormatOverride = value; }
  void setPointTolerance(float tolerance);  // negative values are ignored
  // A path of more than 2 characters switches the save folder on (a separator is appended when
  // missing); anything shorter switches it off.
  void setSaveFolder(const std::string& path);

  // --- Visibility (indices below triangleCount only) ---
  void hideAll();
  void showAll();
  void invertVisibility();
  void hideMesh(int32_t id);
  void showMesh(int32_t id);
  void hideTriangle(int32_t t);
  void showTriangle(int32_t t);

  // --- Lifecycle ---
  // Empties the model before every load and for a new model; keeps the transformation history.
  void deleteContents();
  // "Leeres Modell": empties the model and resets the history and the duplicate option.
  void newEmptyModel();

  std::string title() const { return modelTitle.data(); }
  // False when the address space for the arrays could not be had (a tight ulimit -v): the store
  // then holds no model, and loading reports the lack of memory.
  bool isReserved() const;

 private:
  void stepProgress();
  template <typename Doc, typename Work>
  static void forEachModelArray(Doc& doc, Work work);
  void setVisibility(int32_t meshId, bool allTriangles, uint8_t value);
};

}  // namespace faltrix
