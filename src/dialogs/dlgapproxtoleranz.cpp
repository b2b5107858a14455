#include "dialogs/dlgapproxtoleranz.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/converter_tolerance.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/toleranceedit.h"

namespace faltrix {

CDlgApproxToleranz::CDlgApproxToleranz(QWidget* parent, double tolerance) : QDialog(parent) {
  setWindowTitle("Einstellungen Konverter");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Approximation Kugel, Zylinder, Konus", this);
  auto* row = new QHBoxLayout(group);
  row->addWidget(new QLabel("Toleranz:", group));
  tolerance_ = new CToleranceEdit(converterToleranceText(tolerance), group);
  tolerance_->setObjectName("ctl1180");
  row->addWidget(tolerance_);
  layout->addWidget(group);

  auto* buttons = okCancelButtons(this, "Abbechen");
  layout->addWidget(buttons);
}

double CDlgApproxToleranz::tolerance() const {
  return tolerance_->value();
}

}  // namespace faltrix
