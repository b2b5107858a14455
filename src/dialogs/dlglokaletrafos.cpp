/*
 * Builds the "Dynamische Ansichten" dialog as two radio-button groups, one for the rotation speed
 * and one for the zoom speed, each with three buttons. A button's position in its group is the
 * stored speed value. setValues checks one button per group from the settings, and storeValues
 * reads back the index of the checked button, so the button order in speedGroup must match the
 * speed values.
 */
#include "dialogs/dlglokaletrafos.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {
namespace {

// One group of three speed buttons with control ids from `firstId`.
QGroupBox* speedGroup(QWidget* parent, const char* title, int firstId, QRadioButton* buttons[3]) {
  static const char* const names[3] = {"Langsam", "Normal", "Schnell"};
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(group);
  // Button i gets the object name "ctl" plus firstId + i; for the rotation group starting at 1065
  // that gives ctl1065, ctl1066 and ctl1067, so the two groups' first ids must stay three apart.
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(names[i], group);
    buttons[i]->setObjectName(QString("ctl%1").arg(firstId + i));
    layout->addWidget(buttons[i]);
  }
  return group;
}

// Returns the position of the first checked button; if none is checked it returns 1, the middle
// button.
int checkedIndex(QRadioButton* const buttons[3]) {
  for (int i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return i;
  return 1;
}

}  // namespace

CDlgLokaleTrafos::CDlgLokaleTrafos(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Dynamische Ansichten");
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(speedGroup(this, "Rotation", 1065, rotation_));
  groups->addWidget(speedGroup(this, "Zoom", 1068, zoom_));
  layout->addLayout(groups);
  auto* buttons = okCancelButtons(this);
  layout->addWidget(buttons);
}

void CDlgLokaleTrafos::setValues(const ViewSettings& settings) {
  // Values outside 0 … 2 (a hand-edited settings file) show as "Normal".
  const auto index = [](int32_t speed) { return speed >= 0 && speed <= 2 ? speed : 1; };
  rotation_[index(settings.rotationSpeed)]->setChecked(true);
  zoom_[index(settings.zoomSpeed)]->setChecked(true);
}

void CDlgLokaleTrafos::storeValues(ViewSettings& settings) const {
  settings.rotationSpeed = checkedIndex(rotation_);
  settings.zoomSpeed = checkedIndex(zoom_);
}

}  // namespace faltrix
