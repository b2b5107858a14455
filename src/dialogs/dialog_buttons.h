// The OK and cancel buttons every modal dialog ends with.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace faltrix {

// OK (control 1) and cancel (control 2, `cancelText`) wired to accept and reject; the caller places
// the box in its layout.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const char* cancelText = "Abbrechen");

}  // namespace faltrix
