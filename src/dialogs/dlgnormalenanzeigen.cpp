/*
 * Shows whether the normals are drawn, their length and their colour. The length lives in a copy
 * of NormalLengthField that the auto box and the edit's keystroke and focus signals update; each
 * of those updates is followed by showLength, which writes the field's text back into the edit.
 * length() hands that copy back, while choice() reads the show and colour settings from the
 * controls. enableControls greys out whatever the show box and the two automatic boxes make
 * irrelevant.
 */
#include "dialogs/dlgnormalenanzeigen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/colorbutton.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/numberedit.h"

namespace faltrix {
CDlgNormalenAnzeigen::CDlgNormalenAnzeigen(QWidget* parent, const NormalLengthField& length,
                                           const NormalsChoice& choice, ColorRef automaticColor)
    : QDialog(parent), length_(length) {
  setWindowTitle("Darstellung der Normalen");
  auto* layout = new QVBoxLayout(this);
  show_ = controlCheckBox(this, "Normalen anzeigen", 1020, true);
  layout->addWidget(show_);
  // Two "Automatisch" boxes: each group names what it is for.
  auto* lengthGroup = new QGroupBox(QString::fromUtf8("Länge"), this);
  auto* lengthRow = new QHBoxLayout(lengthGroup);
  lengthAuto_ = controlCheckBox(lengthGroup, "Automatisch", 1021, length_.lengthAuto);
  edit_ = new CNumberEdit(lengthGroup, "ctl1022");
  lengthRow->addWidget(lengthAuto_);
  lengthRow->addWidget(edit_);
  layout->addWidget(lengthGroup);
  const AutoColorGroup colour = makeAutoColorGroup(
      this, 1023, choice.colorAuto, 1024, "Farbe der Normalen", choice.color, automaticColor);
  colorAuto_ = colour.automatic;
  color_ = colour.button;
  layout->addWidget(colour.group);
  showLength();

  connect(show_, &QCheckBox::toggled, this, &CDlgNormalenAnzeigen::enableControls);
  connect(colorAuto_, &QCheckBox::toggled, this, &CDlgNormalenAnzeigen::enableControls);
  // Switching automatic on or off lets the field change its text, which is then shown; when it
  // goes off, focus moves to the edit so a length can be typed at once.
  connect(lengthAuto_, &QCheckBox::toggled, this, [this](bool on) {
    length_.setAuto(on);
    showLength();
    enableControls();
    if (!on) edit_->setFocus();
  });
  connect(edit_, &CNumberEdit::keystroke, this, [this] {
    length_.text = edit_->currentText();
    // A keystroke the field does not accept restores the last accepted text in the edit.
    if (!length_.textChanged()) edit_->refuse(length_.lastAccepted);
  });
  connect(edit_, &CNumberEdit::focusGained, this, [this] {
    length_.focusGained();
    showLength();
  });
  connect(edit_, &CNumberEdit::focusLost, this, [this] {
    length_.focusLost();
    showLength();
  });
  enableControls();

  auto* buttons = okCancelButtons(this);
  layout->addWidget(buttons);
}

void CDlgNormalenAnzeigen::enableControls() {
  const bool shown = show_->isChecked();
  edit_->setEnabled(shown && !lengthAuto_->isChecked());
  lengthAuto_->setEnabled(shown);
  colorAuto_->setEnabled(shown);
  color_->setEnabled(shown && !colorAuto_->isChecked());
  // The colour button is told the state of the automatic box whether or not the show box is
  // ticked, so its display follows that box even while everything is greyed out.
  color_->showAutomatic(colorAuto_->isChecked());
}

void CDlgNormalenAnzeigen::showLength() {
  edit_->showText(length_.text);
}

NormalsChoice CDlgNormalenAnzeigen::choice() const {
  NormalsChoice c;
  c.show = show_->isChecked();
  c.colorAuto = colorAuto_->isChecked();
  c.color = color_->user();
  return c;
}

}  // namespace faltrix
