// CFaltrixView: the selection modes of the "Zeigen" menu, picking meshes and triangles with
// Ctrl and the left button, and the visibility commands.
#include <algorithm>

#include "model/modelstore.h"
#include "view/faltrixview.h"
#include "viewcore/pick_prompts.h"
#include "viewcore/picking.h"

namespace faltrix {

// Turning the mode on clears normalSelection_, and turning it off sets it again.
void CFaltrixView::toggleHideSingleMode() {
  const int wasOn = hideSingleMode_;
  hideSingleMode_ = !wasOn;
  normalSelection_ = wasOn;
  boundary_.allTransparent = 0;
  setSelectionCursor();
  publishInfo();
}

void CFaltrixView::toggleShowOnlyMode() {
  const int wasOn = showOnlyMode_;
  showOnlyMode_ = !wasOn;
  // Hide-single is switched off in both directions of the toggle.
  hideSingleMode_ = 0;
  normalSelection_ = wasOn;
  boundary_.allTransparent = 0;
  setSelectionCursor();
  publishInfo();
}

void CFaltrixView::invertVisibility() {
  doc_.invertVisibility();
  boundary_.allTransparent = 0;
  trianglesDirty_ = true;
  publishInfo();
}

void CFaltrixView::showEverything() {
  resetSelectionModes();
  setSelectionCursor();
  doc_.showAll();
  boundary_.allTransparent = 0;
  trianglesDirty_ = true;
  publishInfo();
}

std::array<double, 4> CFaltrixView::keptSide() const {
  // The pick ray is given the active cut plane, or a zero plane when no cut is active.
  return cut_.active() ? cut_.cutPlane : std::array<double, 4>{0, 0, 0, 0};
}

void CFaltrixView::pickWithMouse(int x, int y) {
  // Picks act only in hide-single or show-only mode.
  if (!hideSingleMode_ && !showOnlyMode_) return;
  const PickResult pick = pickTriangle(doc_, pickRay(lastFrame_, x, y, keptSide()));
  // A negative triangle index means the ray hit nothing.
  if (pick.triangle < 0) return;
  if (hideSingleMode_) {
    // A meshId of -1 makes the triangle alone the unit, and any other id acts on its whole mesh.
    if (pick.meshId == -1)
      doc_.hideTriangle(pick.triangle);
    else
      doc_.hideMesh(pick.meshId);
  } else {
    // Show-only ends after one pick: the modes are reset before everything is hidden and the
    // picked part shown. Hide-single stays on for further picks.
    resetSelectionModes();
    setSelectionCursor();
    doc_.hideAll();
    if (pick.meshId == -1)
      doc_.showTriangle(pick.triangle);
    else
      doc_.showMesh(pick.meshId);
  }
  trianglesDirty_ = true;
  publishInfo();
  // A pick in "Zeige nur" ends the mode: its button must not stay pressed.
  if (checksChanged) checksChanged();
  update();
}

void CFaltrixView::setSelectionCursor() {
  // The pointing hand stands in for the program's own pick cursor.
  if (hideSingleMode_ || showOnlyMode_)
    setCursor(Qt::PointingHandCursor);
  else
    setCursor(settings_.crosshairCursor ? Qt::CrossCursor : Qt::ArrowCursor);
}

std::string CFaltrixView::pickPrompt() const {
  // Hide-single wins when both flags are set, and no mode gives an empty prompt. Visible triangles
  // are the bytes equal to 1 among the first triangleCount entries.
  const PickMode mode = hideSingleMode_ ? PickMode::HideSingle
                        : showOnlyMode_ ? PickMode::ShowOnly
                                        : PickMode::None;
  if (mode == PickMode::None) return {};
  const uint8_t* visible = doc_.triangleVisible.data();
  const PickModel model{doc_.meshCount, doc_.isolatedTriangleCount,
                        std::count(visible, visible + doc_.triangleCount, uint8_t{1})};
  return pickModePrompt(mode, model);
}

void CFaltrixView::resetSelectionModes() {
  normalSelection_ = 1;
  hideSingleMode_ = 0;
  showOnlyMode_ = 0;
}

}  // namespace faltrix
