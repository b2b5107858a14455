/*
 * A two-option print dialog: setValues copies the ViewSettings flags into the check boxes, and
 * storeValues writes them back as 0 or 1. Nothing reaches the settings unless the caller calls
 * storeValues.
 */
#include "dialogs/dlgdruckbild.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {

CDlgDruckbild::CDlgDruckbild(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Druckbild");
  auto* layout = new QVBoxLayout(this);
  centered_ = new QCheckBox("Bild zentrieren", this);
  centered_->setObjectName("ctl1005");
  whiteBackground_ = new QCheckBox("Hintergrund weiß", this);
  whiteBackground_->setObjectName("ctl1006");
  layout->addWidget(centered_);
  layout->addWidget(whiteBackground_);
  auto* box = okCancelButtons(this);
  layout->addWidget(box);
}

void CDlgDruckbild::setValues(const ViewSettings& settings) {
  // Any nonzero setting counts as checked.
  centered_->setChecked(settings.printCentered != 0);
  whiteBackground_->setChecked(settings.printWhiteBackground != 0);
}

void CDlgDruckbild::storeValues(ViewSettings& settings) const {
  settings.printCentered = centered_->isChecked() ? 1 : 0;
  settings.printWhiteBackground = whiteBackground_->isChecked() ? 1 : 0;
}

}  // namespace faltrix
