// Geometry a converter's limits leave out, counted so that it is reported, never lost silently.
#pragma once

#include <cstdint>

namespace faltrix {

struct GeometryLosses {
  std::uint64_t oversizedFaces = 0;  // faces over 1000 corners, cut or dropped
  std::uint64_t badIndexShapes = 0;  // scene shapes ended at a point number outside their points
  std::uint64_t badIndexFaces = 0;   // faces cut at a point number outside the points read

  GeometryLosses& operator+=(const GeometryLosses& other) {
    oversizedFaces += other.oversizedFaces;
    badIndexShapes += other.badIndexShapes;
    badIndexFaces += other.badIndexFaces;
    return *this;
  }
};

}  // namespace faltrix
