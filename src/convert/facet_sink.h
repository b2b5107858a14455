// Where the scene readers' shapes go: three corners in model coordinates, already transformed,
// written as one facet in the order given.
#pragma once

#include "geom/vector3.h"

namespace faltrix {

class FacetSink {
 public:
  virtual ~FacetSink() = default;
  virtual void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) = 0;
};

}  // namespace faltrix
