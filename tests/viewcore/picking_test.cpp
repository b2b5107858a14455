// Picking triangles and edges with the ray through a pixel, on models analysed as a load does.
#include "viewcore/picking.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/modelstore.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

using test::Facet;

// The cube 0 … 10 as one mesh plus, when asked, an isolated triangle floating above it at z = 20.
std::unique_ptr<CFaltrixDoc> cubeDoc(bool withIsolated) {
  auto doc = std::make_unique<CFaltrixDoc>();
  std::vector<Facet> facets = test::cubeFacets(10.0f);
  if (withIsolated) facets.push_back({{0, 0, 1}, {{{1, 1, 20}, {4, 1, 20}, {1, 4, 20}}}});
  test::analyseFacets(*doc, facets);
  doc->showAll();
  return doc;
}

// The frame of an 800 × 600 top view of the box 0 … 20.
FrameSetup topView(bool perspective) {
  OglView camera(1);
  camera.setViewport(0, 800, 600, 0);
  camera.setModelBox({-5, -5, -5}, {25, 25, 25});
  camera.setPerspective(perspective);
  return camera.setupFrame();
}

// The window pixel (y downwards) where (px, py) appears on the near plane of the top view.
void pixelOf(const FrameSetup& f, double px, double py, int& x, int& y) {
  const Vec3 a = unproject(f, 0, 600, 0.0), b = unproject(f, 800, 0, 0.0);
  x = static_cast<int>((px - a[0]) / (b[0] - a[0]) * 800);
  y = 600 - static_cast<int>((py - a[1]) / (b[1] - a[1]) * 600);
}

TEST(Picking, UnprojectRoundTripsTheWindowCorners) {
  for (bool perspective : {false, true}) {
    const FrameSetup f = topView(perspective);
    const Vec3 centre = unproject(f, 400, 300, 0.5);
    EXPECT_NEAR(centre[0], 10.0, 1e-9);
    EXPECT_NEAR(centre[1], 10.0, 1e-9);
    const PickRay ray = pickRay(f, 400, 300);
    EXPECT_GT(ray.start[2], 25.0 - 1e-9) << "near plane above the box";
    EXPECT_LT(ray.end[2], -5.0 + 1e-9) << "far plane below the box";
  }
}

TEST(Picking, TopmostVisibleTriangleUnderThePixel) {
  const struct {
    const char* name;
    bool isolated, perspective, hideTop;
    double px, py;
    int32_t meshId;
    double z;  // of the picked point
  } cases[] = {
      {"cube top", false, false, false, 5, 5, 1, 10},
      {"cube top in perspective, on the line of sight", false, true, false, 10, 10, 1, 10},
      {"isolated triangle over the cube", true, false, false, 1.5, 1.5, -1, 20},
      {"beside the isolated triangle", true, false, false, 8, 8, 1, 10},
      {"hidden top shows the bottom", false, false, true, 5, 5, 1, 0},
  };
  for (const auto& c : cases) {
    auto doc = cubeDoc(c.isolated);
    if (c.hideTop)
      for (int32_t t = 0; t < doc->triangleCount; ++t)
        if (doc->triangleNormals[t][2] > 0.5f) doc->hideTriangle(t);
    const FrameSetup f = topView(c.perspective);
    int x, y;
    pixelOf(f, c.px, c.py, x, y);
    const PickResult pick = pickTriangle(*doc, pickRay(f, x, y));
    ASSERT_GE(pick.triangle, 0) << c.name;
    EXPECT_EQ(pick.meshId, c.meshId) << c.name;
    EXPECT_EQ(pick.meshId, doc->meshIds[pick.triangle]) << c.name;
    EXPECT_NEAR(pick.point[2], c.z, 1e-4) << c.name;
    EXPECT_NEAR(pick.point[0], c.px, 0.1) << c.name;
  }
}

TEST(Picking, WindowPositionInvertsUnproject) {
  for (bool perspective : {false, true}) {
    const FrameSetup f = topView(perspective);
    for (const auto& [x, y] : {std::pair{400, 300}, {13, 577}, {790, 8}}) {
      const std::array<double, 2> at = windowPosition(f, unproject(f, x, y, 0.3));
      EXPECT_NEAR(at[0], x, 1e-6) << perspective;
      EXPECT_NEAR(at[1], y, 1e-6) << perspective;
    }
  }
}

TEST(Picking, PartCutAwayIsSeenThrough) {
  // A cut at z = 5 keeping the lower half: the ray passes the removed top and meets the bottom;
  // the kept side reversed gives the top again.
  auto doc = cubeDoc(false);
  const FrameSetup f = topView(false);
  for (auto [kept, z] : {std::pair{std::array<double, 4>{0, 0, -1, 5}, 0.0},
                         std::pair{std::array<double, 4>{0, 0, 1, -5}, 10.0}}) {
    const PickResult triangle = pickTriangle(*doc, pickRay(f, 400, 300, kept));
    ASSERT_GE(triangle.triangle, 0);
    EXPECT_NEAR(triangle.point[2], z, 1e-4);
    EXPECT_NEAR(pickEdge(*doc, f, 400, 300, kept).point[2], z, 1e-4);
  }
}

TEST(Picking, BackgroundAndEmptyModel) {
  auto doc = cubeDoc(false);
  const FrameSetup f = topView(false);
  EXPECT_EQ(pickTriangle(*doc, pickRay(f, 2, 2)).triangle, -1);
  doc->hideAll();
  EXPECT_EQ(pickTriangle(*doc, pickRay(f, 400, 300)).triangle, -1);
  CFaltrixDoc empty;
  EXPECT_EQ(pickTriangle(empty, pickRay(f, 400, 300)).triangle, -2);
  EXPECT_EQ(pickEdge(empty, pickRay(f, 400, 300)).triangle, -2);
}

TEST(Picking, EdgeNearestToTheRay) {
  auto doc = cubeDoc(true);
  const FrameSetup f = topView(false);
  // The isolated triangle (1,1)-(4,1)-(1,4) at z = 20: near each side in turn.
  const struct {
    double px, py;
    Vec3 start, end;
  } cases[] = {
      {2.5, 1.1, {1, 1, 20}, {4, 1, 20}},
      {2.4, 2.5, {4, 1, 20}, {1, 4, 20}},
      {1.1, 2.5, {1, 4, 20}, {1, 1, 20}},
  };
  for (const auto& c : cases) {
    int x, y;
    pixelOf(f, c.px, c.py, x, y);
    const PickResult pick = pickEdge(*doc, pickRay(f, x, y));
    ASSERT_EQ(pick.meshId, -1);
    // The corners' order in the store is the loader's; compare the edge as a set of two ends.
    const bool same = (pick.edgeStart == c.start && pick.edgeEnd == c.end) ||
                      (pick.edgeStart == c.end && pick.edgeEnd == c.start);
    EXPECT_TRUE(same) << c.px << " " << c.py;
    EXPECT_EQ(pick.edgeDirection, difference(pick.edgeEnd, pick.edgeStart));
  }
}

TEST(Picking, EdgePickingCatchesTheOutlineFromJustOutside) {
  auto doc = cubeDoc(false);
  const FrameSetup f = topView(false);
  int x, y;
  pixelOf(f, 10, 5, x, y);  // on the cube's right side x = 10, seen from above
  const struct {
    int dx;
    int32_t expected;  // -1: nothing
  } cases[] = {{-1, 1}, {1, 1}, {2, 1}, {4, -1}};
  for (const auto& c : cases) {
    const PickResult pick = pickEdge(*doc, f, x + c.dx, y);
    EXPECT_EQ(pick.meshId, c.expected) << c.dx;
    if (pick.triangle < 0) continue;
    EXPECT_FLOAT_EQ(pick.edgeStart[0], 10.0f) << c.dx;
    EXPECT_FLOAT_EQ(pick.edgeEnd[0], 10.0f) << c.dx;
    EXPECT_FLOAT_EQ(pick.point[2], 10.0f) << c.dx;  // on the top face's plane
  }
  EXPECT_EQ(pickTriangle(*doc, pickRay(f, x + 2, y)).triangle, -1);
}

}  // namespace
}  // namespace faltrix
