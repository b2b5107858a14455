// The view's commands of the menu Topologie, Normalen: "Neu berechnen" and "Umkehren".
#include "analysis/normals.h"
#include "dialogs/dlgnormalenberechnen.h"
#include "view/faltrixview.h"

namespace faltrix {

void CFaltrixView::recomputeNormalsCommand() {
  CDlgNormalenBerechnen dialog(this, recomputeNormals(doc_, false));
  if (dialog.exec() != QDialog::Accepted || !dialog.takeOver()) return;
  recomputeNormals(doc_, true);
  trianglesDirty_ = true;
  update();
}

void CFaltrixView::reverseNormalsCommand() {
  if (!confirmAndReverseNormals(doc_)) return;
  trianglesDirty_ = true;
  update();
}

}  // namespace faltrix
