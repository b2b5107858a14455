// The OK and cancel buttons every modal dialog ends with.
#pragma once

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QWidget;

namespace faltrix {

// OK (control 1) and cancel (control 2, `cancelText`) wired to accept and reject; the caller places
// the box in its layout.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const char* cancelText = "Abbrechen");

// A check box named "ctl<controlId>" (so that tests find it), with its UTF-8 text and state.
QCheckBox* controlCheckBox(QWidget* parent, const char* text, int controlId, bool checked);

}  // namespace faltrix
