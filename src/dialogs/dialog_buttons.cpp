/*
 * Helpers that give dialog controls the ctl<number> object names that the dialogs and their tests
 * use, with UTF-8 captions.
 */
#include "dialogs/dialog_buttons.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace faltrix {

QDialogButtonBox* okCancelButtons(QDialog* dialog, const char* cancelText) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = box->button(QDialogButtonBox::Ok);
  ok->setText("OK");
  // OK is always ctl1 and cancel ctl2, whatever text the caller passes, so lookups by name stay
  // stable.
  ok->setObjectName("ctl1");
  QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
  cancel->setText(QString::fromUtf8(cancelText));
  cancel->setObjectName("ctl2");
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

QCheckBox* controlCheckBox(QWidget* parent, const char* text, int controlId, bool checked) {
  auto* check = new QCheckBox(QString::fromUtf8(text), parent);
  check->setObjectName(QString("ctl%1").arg(controlId));
  check->setChecked(checked);
  return check;
}

}  // namespace faltrix
