// Where the scene readers' shapes go: three corners in model coordinates, already transformed,
// written as one facet in the order given. The sink also keeps the walks within bounds.
#pragma once

#include "geom/vector3.h"

namespace faltrix {

class FacetSink {
 public:
  virtual ~FacetSink() = default;
  virtual void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) = 0;

  // True once no more output is wanted (a limit reached, a write failed, the user cancelled):
  // the walks end at once.
  virtual bool stopped() { return false; }
  // Counts one copy of a part of the scene (a USE, one element of an Array or MultipleCopy);
  // false when it is not to be made because the output has stopped.
  virtual bool takeCopy() { return !stopped(); }
};

}  // namespace faltrix
