/*
 * Turns colours into 0 … 1 floats, keeps a window placement at least 640 × 480 and never minimized
 * when applied, recomputes the automatic contrast colours and maps the back-face shading choice to
 * an offset.
 */
#include "viewcore/viewsettings.h"

#include "viewcore/contrast_colors.h"

namespace faltrix {

ColorFloats colorFloats(ColorRef c) {
  return {redOf(c) / 255.0f, greenOf(c) / 255.0f, blueOf(c) / 255.0f};
}

void enforceMinimumSize(WindowPlacement& placement) {
  if (placement.normalRight - placement.normalLeft < 640)
    placement.normalRight = placement.normalLeft + 640;
  if (placement.normalBottom - placement.normalTop < 480)
    placement.normalBottom = placement.normalTop + 480;
}

WindowPlacement placementToApply(const WindowPlacement& saved) {
  WindowPlacement placement = saved;
  if (placement.showCmd == ShowMinimized || placement.showCmd == ShowMinNoActive)
    placement.showCmd = ShowRestore;
  return placement;
}

void ViewSettings::updateDerivedColors() {
  ColorRef objectStandIn = objectColor;
  if (materialActive) {
    // With a material active, its diffuse channels (0 … 1) scaled to 0 … 255 stand in for the
    // object colour, and objectColorFloats is left as it was.
    objectStandIn = makeColor(static_cast<int>(material.diffuse[0] * 255),
                              static_cast<int>(material.diffuse[1] * 255),
                              static_cast<int>(material.diffuse[2] * 255));
  } else {
    objectColorFloats = colorFloats(objectColor);
  }
  backgroundColorFloats = colorFloats(backgroundColor);
  highlightColorFloats = colorFloats(highlightColor);

  const std::vector<ColorRef> automatic = computeContrastColors(backgroundColor, objectStandIn, 8);
  TrackedColor* const order[5] = {&normalsColor, &gridColor, &boundaryColor, &isolatedBoundaryColor,
                                  &cutLineColor};
  for (std::size_t i = 0; i < 5; ++i) {
    TrackedColor& color = *order[i];
    const ColorRef previous = color.autoValue;
    // Fewer than five automatic colours leave the later ones' autoValue unchanged.
    if (i < automatic.size()) {
      color.autoValue = automatic[i];
      color.autoFloats = colorFloats(automatic[i]);
    }
    // A user colour equal to the previous automatic value follows the new one; a colour the user
    // chose stays.
    if (color.user == previous) color.setUser(color.autoValue);
  }
}

void ViewSettings::updateBackfaceOffset() {
  // 0 gives −0.15, 2 gives 0.075, anything else 0.
  backfaceOffset = backfaceShading == 0 ? -0.15f : backfaceShading == 2 ? 0.075f : 0.0f;
}

std::string withTrailingSlash(std::string folder) {
  // An empty folder becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace faltrix
