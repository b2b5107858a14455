// CFaltrixView: the selection modes of the "Zeigen" menu, picking meshes and triangles with
// Ctrl and the left button, and the visibility commands.
#include "model/modelstore.h"
#include "view/faltrixview.h"
#include "viewcore/picking.h"

namespace faltrix {

void CFaltrixView::toggleHideSingleMode() {
  const int wasOn = hideSingleMode_;
  hideSingleMode_ = !wasOn;
  normalSelection_ = wasOn;
  boundary_.allTransparent = 0;
  setSelectionCursor();
}

void CFaltrixView::toggleShowOnlyMode() {
  const int wasOn = showOnlyMode_;
  showOnlyMode_ = !wasOn;
  hideSingleMode_ = 0;
  normalSelection_ = wasOn;
  boundary_.allTransparent = 0;
  setSelectionCursor();
}

void CFaltrixView::invertVisibility() {
  doc_.invertVisibility();
  boundary_.allTransparent = 0;
  trianglesDirty_ = true;
}

void CFaltrixView::showEverything() {
  resetSelectionModes();
  setSelectionCursor();
  doc_.showAll();
  boundary_.allTransparent = 0;
  trianglesDirty_ = true;
}

std::array<double, 4> CFaltrixView::keptSide() const {
  return cut_.active() ? cut_.cutPlane : std::array<double, 4>{0, 0, 0, 0};
}

void CFaltrixView::pickWithMouse(int x, int y) {
  if (!hideSingleMode_ && !showOnlyMode_) return;
  const PickResult pick = pickTriangle(doc_, pickRay(lastFrame_, x, y, keptSide()));
  if (pick.triangle < 0) return;
  if (hideSingleMode_) {
    if (pick.meshId == -1)
      doc_.hideTriangle(pick.triangle);
    else
      doc_.hideMesh(pick.meshId);
  } else {
    resetSelectionModes();
    setSelectionCursor();
    doc_.hideAll();
    if (pick.meshId == -1)
      doc_.showTriangle(pick.triangle);
    else
      doc_.showMesh(pick.meshId);
  }
  trianglesDirty_ = true;
  update();
}

void CFaltrixView::setSelectionCursor() {
  // The pointing hand stands in for the program's own pick cursor.
  if (hideSingleMode_ || showOnlyMode_)
    setCursor(Qt::PointingHandCursor);
  else
    setCursor(settings_.crosshairCursor ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CFaltrixView::resetSelectionModes() {
  normalSelection_ = 1;
  hideSingleMode_ = 0;
  showOnlyMode_ = 0;
}

}  // namespace faltrix
