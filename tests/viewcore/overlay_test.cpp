// The overlay geometry (boundary segments, isolated outlines, normal lines) and the rules of the
// boundary and normals dialogs, on models analysed as a load does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/store_fixture.h"
#include "viewcore/overlay_display.h"
#include "viewcore/overlay_geometry.h"

namespace faltrix {
namespace {

using test::Facet;

// Lies at height 20, above the cube 0 … 10 and sharing no edge with it, so the analysis sees it as
// isolated.
const Facet kIsolated{{0, 0, 1}, {{{1, 1, 20}, {4, 1, 20}, {1, 4, 20}}}};

std::unique_ptr<CFaltrixDoc> analysed(const std::vector<Facet>& facets) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, facets);
  // Every triangle is made visible, since the overlays skip hidden ones.
  doc->showAll();
  return doc;
}

// The cube 0 … 10 without the two facets of its top.
std::vector<Facet> openBox() {
  std::vector<Facet> facets = test::cubeFacets(10.0f);
  // Drops each facet whose corners all lie at z = 10, which are the two top triangles.
  std::erase_if(facets, [](const Facet& f) {
    return std::all_of(f.corners.begin(), f.corners.end(),
                       [](const auto& c) { return c[2] == 10.0f; });
  });
  return facets;
}

// There are four open edges with two line points each, copied to points only when the flag is set;
// none of them belongs to an isolated triangle.
TEST(OverlayGeometry, OpenBoxHasFourBoundarySegmentsAroundItsOpening) {
  const auto doc = analysed(openBox());
  ASSERT_EQ(doc->boundarySegmentCount, 4);
  const OverlayLines with = meshBoundarySegments(*doc, true);
  ASSERT_EQ(with.lines.size(), 8u);
  EXPECT_EQ(with.points, with.lines);
  for (const Point3f& p : with.lines) EXPECT_EQ(p[2], 10.0f);
  EXPECT_TRUE(meshBoundarySegments(*doc, false).points.empty());
  EXPECT_TRUE(isolatedBoundarySegments(*doc, true).lines.empty());
}

// On the closed cube only the isolated triangle has open edges: three segments, six line points
// and three corners.
TEST(OverlayGeometry, IsolatedTriangleIsOutlinedWithAllEdges) {
  std::vector<Facet> facets = test::cubeFacets(10.0f);
  facets.push_back(kIsolated);
  const auto doc = analysed(facets);
  EXPECT_TRUE(meshBoundarySegments(*doc, true).lines.empty());
  const OverlayLines outline = isolatedBoundarySegments(*doc, true);
  ASSERT_EQ(outline.lines.size(), 6u);
  ASSERT_EQ(outline.points.size(), 3u);
  // Each segment ends where the next one starts; (i + 2) % 6 wraps the last back to the first.
  for (std::size_t i = 0; i < 6; i += 2)
    EXPECT_EQ(outline.lines[i + 1], outline.lines[(i + 2) % 6]);
  EXPECT_TRUE(isolatedBoundarySegments(*doc, false).points.empty());
}

TEST(OverlayGeometry, HiddenTrianglesContributeNothing) {
  std::vector<Facet> facets = openBox();
  facets.push_back(kIsolated);
  const auto doc = analysed(facets);
  doc->hideAll();
  EXPECT_TRUE(meshBoundarySegments(*doc, true).lines.empty());
  EXPECT_TRUE(isolatedBoundarySegments(*doc, true).lines.empty());
  EXPECT_TRUE(normalLines(*doc, 1.0).empty());
}

// With one of the 12 facets hidden, 11 lines remain. Each starts at a centroid lying on exactly
// one face plane and moves 2 outwards along that axis only: 0 becomes −2 and 10 becomes 12.
TEST(OverlayGeometry, NormalLinesRunFromCentroidsAlongTheNormals) {
  const auto doc = analysed(test::cubeFacets(10.0f));
  doc->triangleVisible[0] = 0;
  const std::vector<Point3f> lines = normalLines(*doc, 2.0);
  ASSERT_EQ(lines.size(), 2u * 11);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const Point3f& c = lines[i];
    // Centroids of the cube's facets lie on a face; the end leaves it by 2 outwards.
    const int onFace = std::count_if(c.begin(), c.end(), [](float v) { return v == 0 || v == 10; });
    EXPECT_EQ(onFace, 1);
    float moved = 0;
    for (int k = 0; k < 3; ++k) moved += std::abs(lines[i + 1][k] - c[k]);
    EXPECT_FLOAT_EQ(moved, 2.0f);
    for (int k = 0; k < 3; ++k) {
      if (c[k] != 0 && c[k] != 10) continue;
      EXPECT_EQ(lines[i + 1][k], c[k] == 0 ? -2.0f : 12.0f);
    }
  }
}

// The cases fit sqrt((xy + yz + zx) / triangles) over the extents, rounded up: 10, 20, 30 with
// 1000 triangles gives sqrt(1.1). No triangles or no area gives 10.
TEST(OverlayGeometry, AutomaticNormalLength) {
  struct Case {
    int32_t triangles;
    Point3f extents;
    double length;
  };
  const Case cases[] = {
      {12, {10, 10, 10}, 5.0},         // sqrt(300 / 12)
      {1000, {10, 20, 30}, 1.05},      // sqrt(1.1) rounded up to two decimals
      {1000, {0.1f, 0.1f, 0}, 0.004},  // h = 0.00316: three decimals
      {0, {10, 10, 10}, 10.0},         // no triangles
      {4, {5, 0, 0}, 10.0},            // a box without area
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<CFaltrixDoc>();
    doc->triangleCount = c.triangles;
    doc->boundsMax = c.extents;
    EXPECT_NEAR(automaticNormalLength(*doc), c.length, 1e-12) << c.triangles;
  }
}

TEST(BoundaryDialog, ClosedMeshWithIsolatedTriangleOffersOnlyTheIsolatedKind) {
  std::vector<Facet> facets = test::cubeFacets(10.0f);
  facets.push_back(kIsolated);
  const auto doc = analysed(facets);
  ViewSettings settings;
  BoundaryDisplay display;
  display.reset(settings);
  // Mesh boundaries start unticked because the closed cube has none.
  BoundaryChoice choice = boundaryChoiceFor(*doc, settings, display);
  EXPECT_FALSE(choice.meshBoundaries);
  EXPECT_TRUE(choice.isolatedBoundaries);
  EXPECT_TRUE(choice.meshEndPoints);
  EXPECT_FALSE(choice.isolatedEndPoints);

  // A ticked kind the model lacks shows nothing; a colour change alone rebuilds nothing.
  choice.meshBoundaries = true;
  choice.allTransparent = true;
  choice.boundaryColor = makeColor(1, 2, 3);
  applyBoundaryChoice(choice, *doc, settings, display);
  EXPECT_EQ(display.showBoundary, 0);
  EXPECT_EQ(display.showIsolatedBoundary, 1);
  EXPECT_EQ(display.allTransparent, 1);
  EXPECT_FALSE(display.boundaryDirty);
  EXPECT_EQ(settings.boundaryColor.user, makeColor(1, 2, 3));
  // Each float is its channel divided by 255, so blue 3 gives 3/255.
  EXPECT_FLOAT_EQ(settings.boundaryColor.userFloats[2], 3.0f / 255);

  // End points switched on later rebuild; no kind shown ends the transparency.
  choice.isolatedEndPoints = true;
  choice.isolatedBoundaries = false;
  // End points that were off before need new geometry, so the overlay is marked dirty.
  applyBoundaryChoice(choice, *doc, settings, display);
  EXPECT_TRUE(display.boundaryDirty);
  EXPECT_EQ(settings.isolatedEndPoints, 1);
  EXPECT_EQ(display.showIsolatedBoundary, 0);
  EXPECT_EQ(display.allTransparent, 0);
}

// A user length that is not positive falls back to the automatic one. When both are not positive,
// the field shows 10.
TEST(NormalsDialog, LengthFieldOpensWithAutomaticOrUserLength) {
  struct Case {
    bool lengthAuto;
    double user, automatic;
    const char* text;
  };
  const Case cases[] = {
      {true, 7.5, 1.05, "1.05"},
      {false, 7.5, 1.05, "7.5"},
      {false, 0.0, 1.05, "1.05"},
      {false, -3, 0.0, "10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalLengthField(c.lengthAuto, c.user, c.automatic).text, c.text) << c.text;
}

// A negative entry is refused and the text returns to the user length 2. A comma reads as a
// decimal point, and focus loss rewrites it with a point. An empty field passes while typing, but
// focus gain fills in 10.0, as does focus loss after 0. Automatic shows 5.
TEST(NormalsDialog, LengthFieldKeystrokesAndFocus) {
  NormalLengthField field(false, 2.0, 5.0);
  field.text = "-1";
  EXPECT_FALSE(field.textChanged());
  EXPECT_EQ(field.text, "2");
  field.text = "3,5";
  EXPECT_TRUE(field.textChanged());
  EXPECT_DOUBLE_EQ(field.userLength, 3.5);
  field.focusLost();
  EXPECT_EQ(field.text, "3.5");

  field.text = "";
  EXPECT_TRUE(field.textChanged());
  field.focusGained();
  EXPECT_EQ(field.text, "10.0");
  EXPECT_DOUBLE_EQ(field.userLength, 10.0);
  field.text = "0";
  field.textChanged();
  field.focusLost();
  EXPECT_EQ(field.text, "10.0");

  field.setAuto(true);
  EXPECT_EQ(field.text, "5");
}

// The settings already hold 5, the automatic length, so the first OK changes only the colour and
// leaves the normals clean. A user length of 2 differs, marks them dirty and is stored as both the
// used and the user length.
TEST(NormalsDialog, OkRebuildsOnlyWhenTheLengthChanges) {
  ViewSettings settings;
  settings.normalLength = 5.0;
  NormalsDisplay display;
  display.normalsDirty = false;
  NormalLengthField field(true, 0.0, 5.0);
  NormalsChoice choice;
  choice.color = makeColor(0, 255, 0);
  choice.colorAuto = false;
  applyNormalsChoice(choice, field, settings, display);
  EXPECT_FALSE(display.normalsDirty);
  EXPECT_EQ(display.showNormals, 1);
  EXPECT_EQ(settings.normalsColorAuto, 0);
  EXPECT_FLOAT_EQ(settings.normalsColor.userFloats[1], 1.0f);

  field.setAuto(false);
  field.text = "2";
  field.textChanged();
  applyNormalsChoice(choice, field, settings, display);
  EXPECT_TRUE(display.normalsDirty);
  EXPECT_DOUBLE_EQ(settings.normalLength, 2.0);
  EXPECT_DOUBLE_EQ(settings.normalLengthUser, 2.0);
  EXPECT_EQ(settings.normalLengthAuto, 0);
}

}  // namespace
}  // namespace faltrix
