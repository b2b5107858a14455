// Helpers of the scene reader tests: the extent of a converted STL file.
#pragma once

#include <array>

#include "convert/conversion_fixture.h"

namespace faltrix::test {

struct Extent {
  std::array<float, 3> min{1e30f, 1e30f, 1e30f};
  std::array<float, 3> max{-1e30f, -1e30f, -1e30f};
};

inline Extent extentOf(const StlFile& stl) {
  Extent e;
  for (const StlFacet& facet : stl.facets)
    for (const auto& corner : facet.corners)
      for (int a = 0; a < 3; ++a) {
        e.min[a] = std::min(e.min[a], corner[a]);
        e.max[a] = std::max(e.max[a], corner[a]);
      }
  return e;
}

inline constexpr char kInventorHeader[] = "#Inventor V2.1 ascii\n";
inline constexpr char kVrmlHeader[] = "#VRML V2.0 utf8\n";
inline constexpr char kStructureFault[] = "Datei besitzt fehlerhafte Struktur!\r\nin.iv";

}  // namespace faltrix::test
