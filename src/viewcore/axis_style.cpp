/*
 * Picks axis colours from two intensity levels, f and e, which brightColors raises by 0.25 each.
 */
#include "viewcore/axis_style.h"

namespace faltrix {

std::array<ColorFloats, 3> axisColors(int style, int colorMode, bool bright) {
  const float f = bright ? 1.0f : 0.75f, e = bright ? 0.5f : 0.25f;
  if (style == 0) {
    if (colorMode == 1) return {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
    return {{{e, e, f}, {e, f, e}, {f, e, e}}};
  }
  // Style 1 or 2 in white mode gives all three axes {f, f, f}.
  const float h = colorMode == 1 ? f : e;
  return {{{h, h, f}, {h, f, h}, {f, h, h}}};
}

uint16_t axisStipple(int style) {
  return style == 2 ? 0xF00F : 0xFFFF;
}

double axisConeRadius(double length) {
  return 0.1 * length * 0.2679492;
}

}  // namespace faltrix
