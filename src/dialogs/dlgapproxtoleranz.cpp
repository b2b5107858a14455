#include "dialogs/dlgapproxtoleranz.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_reporter.h"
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
  // A length in the units of the converted file: without the unit the number means nothing.
  row->addWidget(new QLabel("Modelleinheiten (wie die Koordinaten der Datei, z. B. mm)", group));
  layout->addWidget(group);

  auto* buttons = okCancelButtons(this, "Abbechen");
  layout->addWidget(buttons);
}

double CDlgApproxToleranz::tolerance() const {
  return tolerance_->value();
}

void CDlgApproxToleranz::accept() {
  // A tolerance of 0 would ask for endlessly fine spheres; it is refused, not quietly replaced.
  if (!(tolerance() > 0)) {
    showMessage({"Die Toleranz muss größer als 0 sein.", "Einstellungen Konverter",
                 MessageIcon::Exclamation},
                this);
    tolerance_->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace faltrix
