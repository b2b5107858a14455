// The view's command "Neu berechnen" of the menu Topologie: tolerance and duplicates dialog, the
// recomputation from the loaded geometry, then the statistics.
#include "analysis/topology_recompute.h"
#include "dialogs/dlgstatistik.h"
#include "dialogs/dlgtopologieneuberechnen.h"
#include "model/statistics.h"
#include "view/faltrixview.h"

namespace faltrix {

void CFaltrixView::recomputeTopologyCommand() {
  if (!checkGeometryForRecompute(doc_)) return;
  settings_.pointTolerance = doc_.pointTolerance;
  CDlgTopologieNeuBerechnen dialog(this, toleranceText(settings_.pointTolerance),
                                   removeDuplicates_);
  if (dialog.exec() != QDialog::Accepted) return;
  const double tolerance = dialog.tolerance();
  settings_.pointTolerance = static_cast<float>(tolerance);
  removeDuplicates_ = dialog.removeDuplicates();
  const RecomputeResult result = recomputeTopologyWith(doc_, tolerance, removeDuplicates_);
  // Corners and normals may have changed, and everything is shown again even when the
  // recomputation stopped early; the camera stays.
  doc_.showAll();
  boundary_.allTransparent = 0;
  trianglesDirty_ = true;
  clearMeasurement();
  if (!result.analysed) return;
  auto* statistics =
      new CDlgStatistik(this, &modeless_, doc_, recomputeMessageLine(result.seconds));
  statistics->showModeless();
}

}  // namespace faltrix
