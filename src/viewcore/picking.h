// Picking: the visible triangle, and its edge, under a pixel of the view. A ray from the near to
// the far plane through the pixel is tested against every visible triangle; the hit nearest the
// viewer wins.
#pragma once

#include <array>
#include <cstdint>

#include "geom/vector3.h"
#include "viewcore/camera.h"

namespace faltrix {

class CFaltrixDoc;

// The pick ray: `start` on the near plane (depth 0), `end` on the far plane (depth 1). Hits where
// a·x + b·y + c·z + d of `keptSide` (a, b, c, d) is negative do not count: what a cut takes
// away (the default keeps everything).
struct PickRay {
  Vec3 start, end;
  std::array<double, 4> keptSide{0, 0, 0, 0};
};

// The model point at window position (x, y) (client pixels, y downwards) and depth 0 … 1 under
// the matrices that `frame` loads, as gluUnProject gives it.
Vec3 unproject(const FrameSetup& frame, int x, int y, double depth);
PickRay pickRay(const FrameSetup& frame, int x, int y,
                const std::array<double, 4>& keptSide = {0, 0, 0, 0});
// Where model point p appears: window x, y (client pixels, y downwards); the inverse of unproject.
std::array<double, 2> windowPosition(const FrameSetup& frame, const Vec3& p);

struct PickResult {
  int32_t triangle = -1;  // -2: the model is empty; -1: nothing was hit
  std::array<Vec3, 3> vertices{};
  Vec3 normal{};
  int32_t meshId = -1;
  Vec3 point{};  // where the ray meets the triangle
  // pickEdge only: 0 vertex 0 to 1, 1 vertex 1 to 2, 2 vertex 2 to 0.
  int edge = 0;
  Vec3 edgeStart{}, edgeEnd{}, edgeDirection{};  // direction = end − start
};

// The visible triangle that the ray meets first; on equal distance the lower index wins.
PickResult pickTriangle(const CFaltrixDoc& doc, const PickRay& ray);
// pickTriangle, plus the triangle edge whose line passes nearest to the ray's line (edges parallel
// to the ray are skipped; edge 0 when none is measurable).
PickResult pickEdge(const CFaltrixDoc& doc, const PickRay& ray);
// pickEdge at window position (x, y) (client pixels, y downwards) with a pick window of 5 × 5
// pixels: when the pixel shows no triangle, the triangles seen 2 pixels around it compete by where
// the ray through (x, y) meets their planes, so an edge on the outline can be caught from outside.
PickResult pickEdge(const CFaltrixDoc& doc, const FrameSetup& frame, int x, int y,
                    const std::array<double, 4>& keptSide = {0, 0, 0, 0});
// Where model point p appears: window x, y (client pixels, y downwards); the inverse of unproject.
std::array<double, 2> windowPosition(const FrameSetup& frame, const Vec3& p);

}  // namespace faltrix
