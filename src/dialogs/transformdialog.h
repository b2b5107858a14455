// What the transformation dialogs share: caption and name, the OK and cancel buttons, and a
// column of radio buttons of which one is chosen.
#pragma once

#include <QDialog>
#include <array>

class QBoxLayout;
class QRadioButton;

namespace faltrix {

// Sets the caption and names the dialog "dlg<id>".
void nameTransformDialog(QDialog* dialog, int dialogId, const char* caption);
// Adds OK and cancel below the controls.
void addOkCancel(QDialog* dialog, QBoxLayout* layout);
// Adds three radio buttons named "option0" … "option2" in one group; `chosen` starts checked.
std::array<QRadioButton*, 3> addOptions(QDialog* dialog, QBoxLayout* layout,
                                        const std::array<const char*, 3>& texts, int chosen);
// The index of the checked button, -1 when none is.
int chosenOption(const std::array<QRadioButton*, 3>& options);

}  // namespace faltrix
