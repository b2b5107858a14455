/*
 * Checks ProjectedModel's per-triangle judgement canDrawPixel against an exact reference. makeView
 * builds a WindowTransform from a skew turn, a shift and an orthographic or perspective
 * projection. The local unproject inverts that view, so triangles can be placed at chosen window
 * positions and eye distances. holdsPixelCentre then rasterises each stored triangle in long
 * double. The first test demands that no triangle holding a pixel centre is left out while more
 * than half of the rest are; the second, that triangles wholly outside the window are dropped but
 * one reaching behind the eye is kept.
 */
#include "viewcore/projected_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "support/store_fixture.h"

namespace faltrix {
namespace {

using test::Facet;
using Matrix = std::array<double, 16>;  // column by column

constexpr double kWidth = 200, kHeight = 150;

// Column-major product a·b, entry (row, column) at 4·column + row; makeView uses it as
// projection·modelView, so points are turned and shifted before they are projected.
Matrix product(const Matrix& a, const Matrix& b) {
  Matrix c{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) c[4 * column + row] += a[4 * k + row] * b[4 * column + k];
  return c;
}

// A turn about a skew axis and a shift, then an orthographic or a perspective projection.
struct View {
  // Equals Ry(angle)·Rx(angle): the rows (c, s², sc), (0, c, −s), (−s, cs, c²) are orthonormal, so
  // unproject inverts the turn with its transpose; angle 0 gives the identity.
  std::array<double, 9> turn;   // row by row
  std::array<double, 3> shift;  // eye = turn · model + shift
  Matrix projection;
  WindowTransform transform;
};

View makeView(bool perspective, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  View view;
  view.turn = {c, s * s, s * c, 0, c, -s, -s, c * s, c * c};
  view.shift = {0.3, -0.2, -5};
  const Matrix modelView{
      view.turn[0], view.turn[3], view.turn[6], 0, view.turn[1],  view.turn[4],  view.turn[7],  0,
      view.turn[2], view.turn[5], view.turn[8], 0, view.shift[0], view.shift[1], view.shift[2], 1};
  const double n = 1, f = 20;
  // Both use near 1 and far 20. The perspective frustum is 1.6 by 1.2 at the near plane, skewed by
  // 0.05 and −0.02 in entries 8 and 9, and entry 11 = −1 makes clip w the distance in front of the
  // eye. The orthographic box is 3.2 by 2.4, with an x offset of 0.1 in entry 12 and w = 1.
  view.projection = perspective ? Matrix{2 * n / 1.6,
                                         0,
                                         0,
                                         0,
                                         0,
                                         2 * n / 1.2,
                                         0,
                                         0,
                                         0.05,
                                         -0.02,
                                         -(f + n) / (f - n),
                                         -1,
                                         0,
                                         0,
                                         -2 * f * n / (f - n),
                                         0}
                                : Matrix{2 / 3.2,
                                         0,
                                         0,
                                         0,
                                         0,
                                         2 / 2.4,
                                         0,
                                         0,
                                         0,
                                         0,
                                         -2 / (f - n),
                                         0,
                                         0.1,
                                         0,
                                         -(f + n) / (f - n),
                                         1};
  view.transform = {product(view.projection, modelView), {0, 0, kWidth, kHeight}};
  return view;
}

// The model point that `view` shows at window position (x, y), `distance` in front of the eye.
Point3f unproject(const View& view, double x, double y, double distance) {
  const auto& v = view.transform.viewport;
  const Matrix& p = view.projection;
  const bool perspective = p[11] != 0;
  // Entry 11 is nonzero only in the perspective matrix. Clip w there is −zEye, the distance, and 1
  // orthographically; multiplying NDC by it gives back clip x and y.
  const double w = perspective ? distance : 1.0, zEye = -distance;
  const double ndc[2] = {(x - v[0]) / (v[2] / 2) - 1, (y - v[1]) / (v[3] / 2) - 1};
  double eye[3] = {0, 0, zEye};
  for (int axis = 0; axis < 2; ++axis)
    eye[axis] = (ndc[axis] * w - p[8 + axis] * zEye - p[12 + axis]) / p[5 * axis];
  Point3f model;
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    // turn[3k+i] reads the turn transposed, which is its inverse because the turn is orthonormal.
    for (int k = 0; k < 3; ++k) sum += view.turn[3 * k + i] * (eye[k] - view.shift[k]);
    model[i] = float(sum);
  }
  return model;
}

struct WindowCorner {
  long double x, y, w;
};

// Maps a model point through clipFromModel in long double, divides by w and applies the viewport.
// Nothing is clipped, so a point behind the eye lands mirrored through the centre, with w < 0.
WindowCorner windowPosition(const WindowTransform& transform, const Point3f& p) {
  const auto& m = transform.clipFromModel;
  long double clip[4];
  for (int row = 0; row < 4; ++row)
    clip[row] = (long double)m[row] * p[0] + (long double)m[4 + row] * p[1] +
                (long double)m[8 + row] * p[2] + m[12 + row];
  const auto& v = transform.viewport;
  return {v[0] + (clip[0] / clip[3] + 1) * v[2] / 2, v[1] + (clip[1] / clip[3] + 1) * v[3] / 2,
          clip[3]};
}

// Whether the exact projection of triangle t holds a pixel centre, its edges included.
bool holdsPixelCentre(const CFaltrixDoc& doc, const WindowTransform& transform, int32_t t) {
  WindowCorner c[3];
  for (int k = 0; k < 3; ++k)
    c[k] = windowPosition(transform, doc.points[doc.triangleVertices[t][k]]);
  const auto edge = [](const WindowCorner& a, const WindowCorner& b, long double x, long double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  };
  // Twice the signed area of the projected triangle; its sign gives the winding. A zero area, a
  // triangle seen edge-on, counts as holding no centre.
  const long double area = edge(c[0], c[1], c[2].x, c[2].y);
  if (area == 0) return false;
  const long double low[2] = {std::min({c[0].x, c[1].x, c[2].x}),
                              std::min({c[0].y, c[1].y, c[2].y})};
  const long double high[2] = {std::max({c[0].x, c[1].x, c[2].x}),
                               std::max({c[0].y, c[1].y, c[2].y})};
  // Pixel centres sit at half-integers. Starting half a pixel below the floor of the box and
  // running one past its top covers every centre in the box. Example: a box from 3.2 to 4.1 tries
  // 2.5, 3.5 and 4.5.
  for (long double y = std::floor(low[1]) - 0.5L; y <= high[1] + 1; ++y) {
    for (long double x = std::floor(low[0]) - 0.5L; x <= high[0] + 1; ++x) {
      const long double e[3] = {edge(c[0], c[1], x, y), edge(c[1], c[2], x, y),
                                edge(c[2], c[0], x, y)};
      // A centre is inside when all three edge values share the area's sign. Zero counts too, so
      // centres on an edge or a corner are held.
      if (area > 0 ? (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) : (e[0] <= 0 && e[1] <= 0 && e[2] <= 0))
        return true;
    }
  }
  return false;
}

// Small triangles in the window, a pixel across or less: half of them around a pixel centre,
// many with a corner on it or an edge through it, the others anywhere.
std::vector<Facet> pixelSizedFacets(const View& view, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Facet> facets;
  for (int i = 0; i < 4000; ++i) {
    double cx = 10 + unit(random) * (kWidth - 20), cy = 10 + unit(random) * (kHeight - 20);
    const bool aroundCentre = i % 2 == 0;
    if (aroundCentre) {
      cx = std::floor(cx) + 0.5;
      cy = std::floor(cy) + 0.5;
    }
    // Every third triangle is 0.02 pixels across; the others range from 0.02 to 0.62.
    const double size = i % 3 == 0 ? 0.02 : 0.6 * unit(random) + 0.02;
    const double distance = 2 + 15 * unit(random);
    Facet facet{{0, 0, 1}, {}};
    for (int k = 0; k < 3; ++k) {
      const bool onCentre = aroundCentre && k == 0 && i % 4 == 0;
      // When i % 5 == 1, each corner not pinned to the centre moves half a pixel right, which puts
      // triangles built around a centre onto the integer boundary between two centres.
      const double dx = onCentre ? 0 : size * (unit(random) - 0.5) + (i % 5 == 1 ? 0.5 : 0);
      const double dy = onCentre ? 0 : size * (unit(random) - 0.5);
      facet.corners[k] = unproject(view, cx + dx, cy + dy, distance);
    }
    facets.push_back(facet);
  }
  return facets;
}

TEST(ProjectedModel, LeavesOutOnlyTrianglesThatCoverNoPixelCentre) {
  for (bool perspective : {false, true}) {
    for (double angle : {0.0, 0.7}) {
      SCOPED_TRACE(std::string(perspective ? "perspective" : "orthographic") + " angle " +
                   std::to_string(angle));
      const View view = makeView(perspective, angle);
      const WindowTransform& transform = view.transform;
      auto doc = std::make_unique<CFaltrixDoc>();
      test::shareFacets(*doc, pixelSizedFacets(view, 7));
      ProjectedModel projected;
      ASSERT_TRUE(projected.project(*doc, transform));
      int32_t leftOut = 0, covering = 0;
      for (int32_t t = 0; t < doc->triangleCount; ++t) {
        const bool holds = holdsPixelCentre(*doc, transform, t);
        covering += holds;
        if (holds) {
          // No false omission: every triangle that holds a centre has to stay drawable.
          EXPECT_TRUE(projected.canDrawPixel(t)) << t;
        }
        // Counts every triangle judged not drawable. Since none of these may hold a centre, the
        // count is measured against the triangles that hold none.
        leftOut += !projected.canDrawPixel(t);
      }
      // The judgement is of use: most triangles that hold no centre are left out.
      EXPECT_GT(leftOut, (doc->triangleCount - covering) / 2);
    }
  }
}

TEST(ProjectedModel, TrianglesBeyondTheViewAreLeftOutButNotThoseReachingBehindTheEye) {
  const View view = makeView(true, 0.0);
  const WindowTransform& transform = view.transform;
  // Window corners (x, y) at a distance in front of the eye; below 0 behind it.
  const auto facet = [&](std::array<std::array<double, 3>, 3> corners) {
    Facet f{{0, 0, 1}, {}};
    for (int k = 0; k < 3; ++k)
      f.corners[k] = unproject(view, corners[k][0], corners[k][1], corners[k][2]);
    return f;
  };
  // The fourth triangle misses the centre (100.5, 70.5) narrowly: its long edge lies on x + y =
  // 170.9, and the centre's 171 lies past it.
  const std::vector<Facet> facets{
      facet({{{-40, 10, 3}, {-20, 60, 3}, {-30, 90, 3}}}),              // left of the window, large
      facet({{{10, 200, 3}, {190, 300, 3}, {100, 170, 3}}}),            // above it
      facet({{{100, 70, 3}, {140, 80, 3}, {120, -60, -2}}}),            // one corner behind the eye
      facet({{{100.3, 70.3, 3}, {100.6, 70.3, 3}, {100.3, 70.6, 3}}}),  // between four centres
  };
  auto doc = std::make_unique<CFaltrixDoc>();
  test::shareFacets(*doc, facets);
  ASSERT_EQ(doc->triangleCount, 4);
  ProjectedModel projected;
  ASSERT_TRUE(projected.project(*doc, transform));
  std::vector<bool> drawn;
  for (int32_t t = 0; t < 4; ++t) drawn.push_back(projected.canDrawPixel(t));
  // The store orders triangles by their boxes: find each by its first corner's window position.
  int32_t behind = 0;
  for (int32_t t = 0; t < 4; ++t) {
    bool reachesBehind = false;
    for (int32_t corner : doc->triangleVertices[t])
      reachesBehind = reachesBehind || windowPosition(transform, doc->points[corner]).w < 0;
    if (reachesBehind) {
      EXPECT_TRUE(drawn[t]);
      ++behind;
    } else {
      EXPECT_FALSE(drawn[t]) << t;
    }
  }
  // Guards the classification: exactly one triangle, the one given distance −2, has a corner
  // behind the eye.
  EXPECT_EQ(behind, 1);
}

}  // namespace
}  // namespace faltrix
