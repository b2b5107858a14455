// The view's command "Reparieren" of the menu Topologie: the choices, the confirmation, the repair
// and then the statistics.
#include "analysis/model_repair.h"
#include "dialogs/dlgreparieren.h"
#include "dialogs/dlgstatistik.h"
#include "model/statistics.h"
#include "view/faltrixview.h"

namespace faltrix {

void CFaltrixView::repairCommand() {
  if (doc_.triangleCount > 0) {
    CDlgReparieren dialog(this, repairChoices_);
    if (dialog.exec() != QDialog::Accepted) return;
    repairChoices_ = dialog.choices();
  }
  const std::optional<RepairResult> result = confirmAndRepair(doc_, repairChoices_);
  if (!result) return;
  if (result->changed) {
    resetCut();
    boundary_.allTransparent = 0;
    trianglesDirty_ = true;
    if (documentChanged) documentChanged();
  }
  update();
  auto* statistics =
      new CDlgStatistik(this, &modeless_, doc_, recomputeMessageLine(result->seconds));
  statistics->showModeless();
}

}  // namespace faltrix
