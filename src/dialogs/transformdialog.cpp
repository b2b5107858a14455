/*
 * Helpers shared by the transformation dialogs: naming, the OK and cancel row, and a column of
 * three radio buttons. The array addOptions returns is read back by index through chosenOption.
 */
#include "dialogs/transformdialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>

#include "dialogs/dialog_buttons.h"

namespace faltrix {

void nameTransformDialog(QDialog* dialog, int dialogId, const char* caption) {
  // For example, id 161 gives the object name "dlg161".
  dialog->setObjectName(QString("dlg%1").arg(dialogId));
  dialog->setWindowTitle(QString::fromUtf8(caption));
}

void addOkCancel(QDialog* dialog, QBoxLayout* layout) {
  layout->addWidget(okCancelButtons(dialog));
}

std::array<QRadioButton*, 3> addOptions(QDialog* dialog, QBoxLayout* layout,
                                        const std::array<const char*, 3>& texts, int chosen) {
  // The group belongs to the dialog and, being exclusive by default, keeps at most one of the
  // three buttons checked.
  auto* group = new QButtonGroup(dialog);
  std::array<QRadioButton*, 3> options{};
  for (int i = 0; i < 3; ++i) {
    options[i] = new QRadioButton(QString::fromUtf8(texts[i]), dialog);
    options[i]->setObjectName(QString("option%1").arg(i));
    group->addButton(options[i], i);
    layout->addWidget(options[i]);
  }
  // `chosen` indexes the array directly, so it must lie between 0 and 2.
  options[chosen]->setChecked(true);
  return options;
}

int chosenOption(const std::array<QRadioButton*, 3>& options) {
  for (int i = 0; i < 3; ++i)
    if (options[i]->isChecked()) return i;
  return -1;
}

}  // namespace faltrix
