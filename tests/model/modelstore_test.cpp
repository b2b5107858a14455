/*
 * Tests for CFaltrixDoc as a model store: its empty state and reserved capacities, the resident
 * memory that a fresh or emptied store costs, the tolerance and save-folder setters, the
 * visibility operations, which must stay within triangleCount, and what deleteContents keeps
 * compared with newEmptyModel. The ModelStore fixture gives each TEST_F a fresh store as a member.
 * The memory tests create their store with make_unique, so the allocation falls between two VmRSS
 * readings. No test depends on another having run first.
 */
#include "model/modelstore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/shadow_sanitizer.h"

namespace faltrix {
namespace {

// Resident set size of this process in kB, from /proc.
long residentKilobytes() {
  // If the status file cannot be opened, or holds no VmRSS line, the loop ends and -1 is returned.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind at position 0 matches only a line that begins with the label. stol skips the blanks
    // after the six-character label and stops at the unit, so "VmRSS:   10240 kB" gives 10240.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class ModelStore : public ::testing::Test {
 protected:
  // Three triangles, two in mesh 1 and one isolated.
  void fillSmallModel() {
    // triangleCount is set directly without any vertices. The visibility operations need only
    // meshIds, and showAll marks indices 0 to 2 visible.
    doc.triangleCount = 3;
    doc.meshIds[0] = 1;
    doc.meshIds[1] = 1;
    doc.meshIds[2] = -1;
    doc.showAll();
  }
  CFaltrixDoc doc;
};

TEST_F(ModelStore, FreshStoreIsEmptyWithDefaultBox) {
  EXPECT_EQ(doc.triangleCount, 0);
  EXPECT_EQ(doc.pointCount, 0);
  EXPECT_EQ(doc.pointTolerance, 0.0f);
  EXPECT_EQ(doc.boundsMin, (Point3f{0, 0, 0}));
  EXPECT_EQ(doc.boundsMax, (Point3f{100, 100, 100}));
  // Both arrays are sized to their maxima at construction. The next test requires that this
  // reserve costs no resident memory until it is written.
  EXPECT_EQ(doc.triangleVertices.capacity(), std::size_t(MaxTriangles));
  EXPECT_EQ(doc.points.capacity(), std::size_t(MaxPoints));
  EXPECT_EQ(doc.meshIds[MaxTriangles - 1], 0);
}

TEST(ModelStoreMemory, UntouchedCapacityCostsNoResidentMemory) {
  const long before = residentKilobytes();
  auto doc = std::make_unique<CFaltrixDoc>();
  const long after = residentKilobytes();
  // 8 * 1024 kB is 8 MB, far below what the store would cost if its reserved arrays were touched
  // at construction.
  EXPECT_LT(after - before, 8 * 1024)
      << "a fresh store made the process grow by " << after - before << " kB";
}

// gcc and clang announce the address sanitizer differently.
TEST(ModelStoreMemory, EmptyingTheStoreReturnsTheModelsMemory) {
#if defined(FALTRIX_SHADOW_SANITIZER)
  GTEST_SKIP() << "the sanitizer keeps the shadow of the pages handed back";
#endif
  auto doc = std::make_unique<CFaltrixDoc>();
  const long before = residentKilobytes();
  constexpr int32_t n = 2'000'000;  // about 100 MB over the per-triangle arrays touched here
  for (int32_t t = 0; t < n; ++t) {
    doc->triangleVertices[t] = {t, t, t};
    doc->triangleNeighbours[t] = {t, t, t};
    doc->triangleNormals[t] = {1, 0, 0};
    doc->points[t] = {1, 2, 3};
  }
  // At least 64 MB must have become resident, which proves that the writes touched real pages
  // before the store is emptied.
  EXPECT_GT(residentKilobytes() - before, 64 * 1024);
  doc->deleteContents();
  // Growth must drop back below 8 MB, so deleteContents has to give the pages back rather than
  // only reset the counters.
  EXPECT_LT(residentKilobytes() - before, 8 * 1024);
  EXPECT_EQ(doc->triangleVertices[n - 1], (Corners{0, 0, 0}));  // zero-filled again
}

TEST_F(ModelStore, NegativeToleranceIsIgnored) {
  // A negative value is ignored and the previous 0.25 stays, while zero is accepted as a real
  // setting.
  doc.setPointTolerance(0.25f);
  doc.setPointTolerance(-0.5f);
  EXPECT_EQ(doc.pointTolerance, 0.25f);
  doc.setPointTolerance(0.0f);
  EXPECT_EQ(doc.pointTolerance, 0.0f);
}

TEST_F(ModelStore, SaveFolderNeedsMoreThanTwoCharactersAndEndsWithSeparator) {
  struct Case {
    std::string path;
    int32_t use;
    std::string folder;
  };
  for (const Case& c :
       {Case{"/a", 0, ""}, Case{"", 0, ""}, Case{"/tmp", 1, "/tmp/"}, Case{"/tmp/", 1, "/tmp/"}}) {
    // "/a" has only two characters and is refused, leaving the folder empty and useSaveFolder 0.
    // An accepted path gets exactly one trailing separator, so "/tmp" and "/tmp/" both give
    // "/tmp/".
    doc.setSaveFolder(c.path);
    EXPECT_EQ(doc.useSaveFolder, c.use) << c.path;
    EXPECT_EQ(doc.saveFolder, c.folder) << c.path;
  }
}

TEST_F(ModelStore, VisibilityOperationsStayWithinTheModel) {
  fillSmallModel();
  doc.triangleVisible[3] = 7;  // beyond triangleCount: must never be touched

  // Two inversions restore all three visible flags only if each inversion touches indices 0 to 2
  // and nothing beyond them.
  doc.invertVisibility();
  doc.invertVisibility();
  EXPECT_EQ(doc.triangleVisible[0] + doc.triangleVisible[1] + doc.triangleVisible[2], 3);

  doc.hideMesh(1);
  EXPECT_EQ(doc.triangleVisible[0], 0);
  EXPECT_EQ(doc.triangleVisible[1], 0);
  EXPECT_EQ(doc.triangleVisible[2], 1);
  doc.showMesh(1);
  // -1 is handled like any other mesh id here: it hides the isolated triangle and leaves mesh 1
  // visible.
  doc.hideMesh(-1);
  EXPECT_EQ(doc.triangleVisible[0], 1);
  EXPECT_EQ(doc.triangleVisible[2], 0);

  doc.showAll();
  // Indices 3 and -1 lie outside the model, so hideTriangle and showTriangle must ignore them; the
  // marker 7 is checked afterwards.
  doc.hideTriangle(3);
  doc.hideTriangle(-1);
  doc.showTriangle(3);
  EXPECT_EQ(doc.triangleVisible[3], 7);
  doc.hideTriangle(2);
  EXPECT_EQ(doc.triangleVisible[2], 0);
  doc.hideAll();
  EXPECT_EQ(doc.triangleVisible[0] + doc.triangleVisible[1], 0);
}

TEST_F(ModelStore, EmptyingResetsModelButKeepsHistoryNewModelResetsItToo) {
  fillSmallModel();
  doc.pointCount = 9;
  doc.meshCount = 2;
  doc.pointTolerance = 0.1f;
  doc.boundsMax = {1, 2, 3};
  doc.saveFormatOverride = 1;
  doc.geometryRepaired = 1;
  doc.removeDuplicates = 1;
  doc.baselineVertices.resize(3);
  doc.transformHistory.count = 4;

  // Emptying resets the counts, bounds, tolerance and change flags, and returns saveFormatOverride
  // to 2. It keeps transformHistory and removeDuplicates.
  doc.deleteContents();
  EXPECT_EQ(doc.triangleCount, 0);
  EXPECT_EQ(doc.pointCount, 0);
  EXPECT_EQ(doc.meshCount, 0);
  EXPECT_EQ(doc.pointTolerance, 0.0f);
  EXPECT_EQ(doc.boundsMax, (Point3f{100, 100, 100}));
  EXPECT_EQ(doc.saveFormatOverride, 2);
  EXPECT_FALSE(doc.anyChangeFlag());
  EXPECT_FALSE(doc.hasBaseline());
  EXPECT_EQ(doc.transformHistory.count, 4);
  EXPECT_EQ(doc.removeDuplicates, 1);

  // The flag is cleared first, so a true reading can only come from newEmptyModel.
  // takeViewRefitPending clears the flag as it reads it, so the second call returns false.
  doc.viewRefitPending = 0;
  doc.newEmptyModel();
  EXPECT_EQ(doc.transformHistory.count, 0);
  EXPECT_EQ(doc.removeDuplicates, 0);
  EXPECT_TRUE(doc.takeViewRefitPending());
  EXPECT_FALSE(doc.takeViewRefitPending());
}

}  // namespace
}  // namespace faltrix
