// Where the scene readers' shapes go: three corners in model coordinates, already transformed,
// written as one facet in the order given. The sink also keeps the walks within bounds.
#pragma once

#include <cstdint>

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

  // What the output has taken so far.
  struct Work {
    std::uint64_t facets = 0;
    std::uint64_t copies = 0;
  };
  virtual Work work() const { return {}; }
  // Called after the first copy of a copy node, which took `perCopy`, with `remaining` copies still
  // to come. The copies differ only in their placement, so each takes as much: false, and the
  // output stops as it would have stopped at a limit, when they would pass one. A node that
  // declares billions of copies is thus refused before it is expanded. (Known limit: children
  // that leave state for the next copy, a Coordinate3 after the shape using it, are judged by the
  // first copy all the same.)
  virtual bool affordCopies(std::uint64_t /*remaining*/, Work /*perCopy*/) { return !stopped(); }
};

}  // namespace faltrix
