#include "viewcore/projected_model.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "analysis/fork_join.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

// A single-precision transform rounds each of its terms and sums by at most a few units of 2⁻²⁴
// of the largest; this bound leaves a wide reserve.
constexpr double kRelativeError = 1e-5;
// Beyond the rounding: a rasterizer snaps corners to a grid of 1/256 pixel or finer.
constexpr double kSnapMargin = 1.0 / 64;
// Window positions beyond this stay unplaced: a float keeps them to a small part of a pixel.
constexpr double kLargestPlaced = 65536.0;
// A triangle whose grown box holds more pixel centres than this is simply drawn: it is large
// enough to cover one in all likelihood.
constexpr float kMostCentresTested = 4;

struct WindowPoint {
  float x, y;
};

// std::floor of a coordinate of a placed point grown by its reach: within ±2¹⁷, where truncation
// to an integer is exact and much faster than the general rounding.
float placedFloor(float value) {
  const auto truncated = static_cast<float>(static_cast<int32_t>(value));
  return truncated > value ? truncated - 1.0f : truncated;
}

// (b − a) × (p − a): positive when p lies left of the line from a to b.
float edgeFunction(const WindowPoint& a, const WindowPoint& b, const WindowPoint& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether `p` may lie within `reach` of the triangle t, whose signed area has the sign of
// `orientation`: p lies no farther than `reach` outside the line of any edge. Corners off by up
// to `reach` give a triangle within `reach` of t, so a point that fails covers none of them.
bool withinReach(const WindowPoint (&t)[3], float orientation, const WindowPoint& p, float reach) {
  for (int k = 0; k < 3; ++k) {
    const WindowPoint& a = t[k];
    const WindowPoint& b = t[(k + 1) % 3];
    const float inside = orientation * edgeFunction(a, b, p);
    if (inside >= 0.0f) continue;
    const float dx = b.x - a.x, dy = b.y - a.y;
    // inside / |b − a| is the signed distance from the line.
    if (inside * inside > reach * reach * (dx * dx + dy * dy)) return false;
  }
  return true;
}

}  // namespace

bool ProjectedModel::coversPixelCentre(const Corners& corners) const {
  const Projected& a = points_[corners[0]];
  const Projected& b = points_[corners[1]];
  const Projected& c = points_[corners[2]];
  if (a.beyond & b.beyond & c.beyond) return false;
  // A corner without a window position (at or behind the eye, or far outside) decides nothing.
  if (!a.placed || !b.placed || !c.placed) return true;
  const float reach = std::max({a.reach, b.reach, c.reach});
  // The pixel centres (integers + ½) in the box grown by the reach: the integers from
  // low to high. Most triangles of a large model hold none; for them two roundings tell.
  const float lowX = std::min({a.x, b.x, c.x}) - reach - 0.5f;
  const float highX = std::max({a.x, b.x, c.x}) + reach - 0.5f;
  const float lowY = std::min({a.y, b.y, c.y}) - reach - 0.5f;
  const float highY = std::max({a.y, b.y, c.y}) + reach - 0.5f;
  const float lastX = placedFloor(highX), lastY = placedFloor(highY);
  if (lastX < lowX || lastY < lowY) return false;
  const float firstX = std::ceil(lowX), firstY = std::ceil(lowY);
  if ((lastX - firstX + 1) * (lastY - firstY + 1) > kMostCentresTested) return true;
  // Near the centres the differences of window positions are small and exact in floats.
  const WindowPoint t[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
  const float area = edgeFunction(t[0], t[1], t[2]);
  if (area == 0.0f) return true;
  const float orientation = area > 0.0f ? 1.0f : -1.0f;
  for (float y = firstY; y <= lastY; ++y) {
    for (float x = firstX; x <= lastX; ++x) {
      if (withinReach(t, orientation, {x + 0.5f, y + 0.5f}, reach)) return true;
    }
  }
  return false;
}

void ProjectedModel::projectPoints(const CFaltrixDoc& doc, const WindowTransform& transform,
                                   int32_t first, int32_t last) {
  const auto& m = transform.clipFromModel;
  const auto& v = transform.viewport;
  points_.commit(first, last);
  for (int32_t i = first; i < last; ++i) {
    const Point3f& p = doc.points[i];
    std::array<double, 4> clip, size;  // clip coordinates and the sums of their terms' sizes
    for (int row = 0; row < 4; ++row) {
      const double terms[4] = {m[row] * p[0], m[4 + row] * p[1], m[8 + row] * p[2], m[12 + row]};
      clip[row] = terms[0] + terms[1] + terms[2] + terms[3];
      size[row] =
          std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]) + std::fabs(terms[3]);
    }
    Projected& out = points_[i];
    out = {0.0f, 0.0f, 0.0f, 0, false};
    const double wError = kRelativeError * size[3];
    // Beyond a plane x = ±w, y = ±w or z = ±w by more than both sides' rounding.
    for (int axis = 0; axis < 3; ++axis) {
      const double slack = kRelativeError * size[axis] + wError;
      if (clip[axis] < -clip[3] - slack) out.beyond |= uint8_t(1u << (2 * axis));
      if (clip[axis] > clip[3] + slack) out.beyond |= uint8_t(2u << (2 * axis));
    }
    if (!(clip[3] > 2 * wError) || !std::isfinite(clip[3])) continue;
    double window[2], margin = kSnapMargin;
    for (int axis = 0; axis < 2; ++axis) {
      const double ndc = clip[axis] / clip[3];
      const double half = 0.5 * v[2 + axis];
      window[axis] = v[axis] + (ndc + 1.0) * half;
      // The error of x / w from the errors of x and w, in pixels.
      const double ndcError =
          (kRelativeError * size[axis] + std::fabs(ndc) * wError) / (clip[3] - wError);
      margin = std::max(margin, kSnapMargin + ndcError * std::fabs(half));
    }
    if (!(std::fabs(window[0]) < kLargestPlaced && std::fabs(window[1]) < kLargestPlaced &&
          margin < 1.0)) {
      continue;
    }
    out.x = static_cast<float>(window[0]);
    out.y = static_cast<float>(window[1]);
    // Off by the margin in x and in y; the float positions add far less than the snap margin.
    out.reach = static_cast<float>(std::sqrt(2.0) * margin);
    out.placed = true;
  }
}

void ProjectedModel::judge(const CFaltrixDoc& doc, int32_t first, int32_t last) {
  drawsPixel_.commit(first, last);
  for (int32_t t = first; t < last; ++t) {
    drawsPixel_[t] = coversPixelCentre(doc.triangleVertices[t]);
  }
}

bool ProjectedModel::project(const CFaltrixDoc& doc, const WindowTransform& transform) {
  finishJudging();
  const int32_t points = doc.pointCount, triangles = doc.triangleCount;
  if (points_.capacity() < static_cast<std::size_t>(points))
    points_ = FixedArray<Projected>(points);
  if (drawsPixel_.capacity() < static_cast<std::size_t>(triangles))
    drawsPixel_ = FixedArray<uint8_t>(triangles);
  if (points_.capacity() < static_cast<std::size_t>(points) ||
      drawsPixel_.capacity() < static_cast<std::size_t>(triangles)) {
    return false;
  }
  forEachChunk(doc.processorCount >= 2 && points >= kTwoThreadTriangleMinimum, points,
               kProjectionChunk,
               [&](int32_t first, int32_t last) { projectPoints(doc, transform, first, last); });
  judgedKnown_ = 0;
  if (doc.processorCount >= 2 && triangles >= kTwoThreadTriangleMinimum) {
    // The caller draws the judged triangles meanwhile: on a software rasterizer its thread and
    // the rasterizer's leave much of the second processor idle.
    judged_.store(0, std::memory_order_relaxed);
    try {
      judging_ = std::thread([this, &doc, triangles] {
        for (int32_t first = 0; first < triangles; first += kProjectionChunk) {
          const int32_t last = std::min(triangles, first + kProjectionChunk);
          judge(doc, first, last);
          judged_.store(last, std::memory_order_release);
        }
      });
      return true;
    } catch (const std::system_error&) {
    }
  }
  judge(doc, 0, triangles);
  judged_.store(triangles, std::memory_order_relaxed);
  return true;
}

void ProjectedModel::waitUntilJudged(int32_t t) const {
  for (;;) {
    judgedKnown_ = judged_.load(std::memory_order_acquire);
    if (t < judgedKnown_) return;
    std::this_thread::yield();
  }
}

void ProjectedModel::finishJudging() {
  if (judging_.joinable()) judging_.join();
}

void ProjectedModel::release() {
  finishJudging();
  points_ = FixedArray<Projected>();
  drawsPixel_ = FixedArray<uint8_t>();
}

}  // namespace faltrix
