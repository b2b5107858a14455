// The model projected into the window, to tell which triangles can draw a pixel at all. Filled
// without multisampling or polygon smoothing, a triangle colours exactly the pixels whose centres
// it covers. One that covers no pixel centre, or lies wholly beyond a plane of the view volume,
// therefore draws nothing, and a rasterizer on the processor may be spared it without any change
// to the picture: a model of millions of triangles in a window of a few hundred thousand pixels
// consists mostly of such triangles.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "model/fixed_array.h"
#include "model/modelstore.h"

namespace faltrix {

// Model coordinates to window coordinates, as OpenGL applies them.
struct WindowTransform {
  std::array<double, 16> clipFromModel;  // projection × modelview, column by column
  std::array<double, 4> viewport;        // x, y, width, height
};

class ProjectedModel {
 public:
  ProjectedModel() = default;
  ProjectedModel(const ProjectedModel&) = delete;
  ProjectedModel& operator=(const ProjectedModel&) = delete;
  ~ProjectedModel() { finishJudging(); }

  // Projects the points of `doc` and judges each of its triangles; false without the memory for
  // it, when canDrawPixel must not be asked. For a large model the points are projected on two
  // threads, and the triangles are judged front to back on a second thread while the caller goes
  // on: canDrawPixel waits for the judgement of its triangle, and `doc` must stay unchanged until
  // finishJudging. The memory is kept for the next projection of a model of the same size or
  // smaller.
  bool project(const CFaltrixDoc& doc, const WindowTransform& transform);

  // False only when triangle t certainly covers no pixel centre. The judgement is conservative by
  // a margin well above the rounding of a rasterizer's single-precision transform and its snapping
  // of corners to a sub-pixel grid.
  bool canDrawPixel(int32_t t) const {
    if (t >= judgedKnown_) waitUntilJudged(t);
    return drawsPixel_[t] != 0;
  }

  // Waits for the second thread's judgement of the last triangle.
  void finishJudging();
  // Frees the memory.
  void release();

 private:
  struct Projected {
    float x, y;      // window coordinates, when placed
    float reach;     // the distance in pixels by which the true position may differ
    uint8_t beyond;  // one bit per plane of the view volume the point lies beyond
    bool placed;
  };

  void projectPoints(const CFaltrixDoc& doc, const WindowTransform& transform, int32_t first,
                     int32_t last);
  bool coversPixelCentre(const Corners& corners) const;
  void judge(const CFaltrixDoc& doc, int32_t first, int32_t last);
  void waitUntilJudged(int32_t t) const;

  FixedArray<Projected> points_;
  FixedArray<uint8_t> drawsPixel_;
  std::thread judging_;
  // Triangles 0 … judged_ − 1 are judged; judgedKnown_ is what the caller last saw of it.
  std::atomic<int32_t> judged_{0};
  mutable int32_t judgedKnown_ = 0;
};

}  // namespace faltrix
