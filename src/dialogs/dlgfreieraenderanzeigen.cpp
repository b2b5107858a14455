/*
 * Shows a dialog that edits a BoundaryChoice. Four check boxes in two groups pick which boundary
 * segments and end points are drawn, a fifth makes all triangles transparent, and a colour row
 * pairs an "Automatisch" box with two colour buttons. The constructor fills every control from the
 * given choice and takes the automatic colours from the ViewSettings. choice() reads all controls
 * back into a fresh BoundaryChoice, and enableColors keeps the colour buttons in step with the
 * automatic box.
 */
#include "dialogs/dlgfreieraenderanzeigen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/colorbutton.h"
#include "dialogs/dialog_buttons.h"

namespace faltrix {
namespace {

// Creates the check box and appends it to the layout in one step, so the order of calls sets the
// order on screen.
QCheckBox* box(QWidget* parent, QLayout* layout, const char* text, int controlId, bool checked) {
  QCheckBox* check = controlCheckBox(parent, text, controlId, checked);
  layout->addWidget(check);
  return check;
}

// A group of the two boxes "Bei Netzrändern" and "Bei isolierten Dreiecken".
QGroupBox* kindGroup(QWidget* parent, const char* title, int meshId, int isolatedId, bool mesh,
                     bool isolated, QCheckBox*& meshBox, QCheckBox*& isolatedBox) {
  // Both boxes are handed back through the reference parameters, so the caller keeps them for
  // choice(); the group itself is returned for layout.
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(group);
  meshBox = box(group, layout, "Bei Netzrändern", meshId, mesh);
  isolatedBox = box(group, layout, "Bei isolierten Dreiecken", isolatedId, isolated);
  return group;
}

}  // namespace

CDlgFreieRaenderAnzeigen::CDlgFreieRaenderAnzeigen(QWidget* parent, const BoundaryChoice& choice,
                                                   const ViewSettings& settings)
    : QDialog(parent) {
  setWindowTitle("Randsegmente anzeigen");
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(kindGroup(this, "Randsegmente", 1055, 1141, choice.meshBoundaries,
                              choice.isolatedBoundaries, mesh_, isolated_));
  groups->addWidget(kindGroup(this, "Endpunkte  Randsegmente", 1053, 1056, choice.meshEndPoints,
                              choice.isolatedEndPoints, meshEndPoints_, isolatedEndPoints_));
  layout->addLayout(groups);
  transparent_ = box(this, layout, "Alle Dreiecke transparent", 1142, choice.allTransparent);
  auto* colors = new QHBoxLayout;
  auto_ = new QCheckBox("Automatisch", this);
  auto_->setObjectName("ctl1060");
  auto_->setChecked(choice.colorsAuto);
  colors->addWidget(auto_);
  meshColor_ =
      new CColorButton(this, "Randsegmente Netze", 1058, "Farbe der Randsegmente von Netzen");
  meshColor_->setColors(choice.boundaryColor, settings.boundaryColor.autoValue);
  isolatedColor_ = new CColorButton(this, "Isolierte Dreiecke", 1059,
                                    "Farbe der Randsegmente isolierter Dreiecke");
  isolatedColor_->setColors(choice.isolatedColor, settings.isolatedBoundaryColor.autoValue);
  colors->addWidget(meshColor_);
  colors->addWidget(isolatedColor_);
  layout->addLayout(colors);
  // The signal is connected only after auto_ has been set, so the explicit call below is needed to
  // give the buttons their first state.
  connect(auto_, &QCheckBox::toggled, this, &CDlgFreieRaenderAnzeigen::enableColors);
  enableColors();

  auto* buttons = okCancelButtons(this);
  layout->addWidget(buttons);
}

void CDlgFreieRaenderAnzeigen::enableColors() {
  const bool automatic = auto_->isChecked();
  // With "Automatisch" checked, both buttons are disabled and show the automatic colour;
  // unchecked, they are enabled again.
  for (CColorButton* button : {meshColor_, isolatedColor_}) {
    button->setEnabled(!automatic);
    button->showAutomatic(automatic);
  }
}

BoundaryChoice CDlgFreieRaenderAnzeigen::choice() const {
  BoundaryChoice c;
  c.meshBoundaries = mesh_->isChecked();
  c.isolatedBoundaries = isolated_->isChecked();
  c.meshEndPoints = meshEndPoints_->isChecked();
  c.isolatedEndPoints = isolatedEndPoints_->isChecked();
  c.allTransparent = transparent_->isChecked();
  c.colorsAuto = auto_->isChecked();
  // The user colours are read even while "Automatisch" is checked; colorsAuto is stored apart from
  // them, so the chosen colours survive while the automatic mode is on.
  c.boundaryColor = meshColor_->user();
  c.isolatedColor = isolatedColor_->user();
  return c;
}

}  // namespace faltrix
