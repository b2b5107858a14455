/*
 * Lets the user pick a material group in one combo box and a preset of that group in the second.
 * Changing the group refills the preset list from the preset table. group() returns the table
 * number stored as item data, and index() returns the preset's position within its group.
 */
#include "dialogs/dlgmaterialauswahl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"
#include "viewcore/material_presets.h"

namespace faltrix {

CDlgMaterialAuswahl::CDlgMaterialAuswahl(QWidget* parent, int group, int index)
    : QDialog(parent), groups_(new QComboBox(this)), presets_(new QComboBox(this)) {
  setWindowTitle("Materialauswahl");
  groups_->setObjectName("ctl1126");
  presets_->setObjectName("ctl1129");
  const auto names = materialGroupNames();
  for (std::size_t g = 0; g < names.size(); ++g)
    if (*names[g] != '\0') groups_->addItem(QString::fromUtf8(names[g]), int(g));
  // An unknown group number makes findData return -1, which falls back to the first entry.
  groups_->setCurrentIndex(std::max(0, groups_->findData(group)));
  fillPresets();
  // Without a preset in use the list shows none, not one the model does not have.
  presets_->setPlaceholderText("Keines (Objektfarbe)");
  presets_->setCurrentIndex(index >= 0 && index < presets_->count() ? index : -1);
  connect(groups_, &QComboBox::currentIndexChanged, this, &CDlgMaterialAuswahl::fillPresets);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow("Materialgruppe", groups_);
  form->addRow("Material", presets_);
  layout->addLayout(form);
  layout->addWidget(okCancelButtons(this));
}

void CDlgMaterialAuswahl::fillPresets() {
  presets_->clear();
  for (const MaterialRecord& m : materialPresets())
    if (m.group == group()) presets_->addItem(QString::fromUtf8(m.name.data()));
  presets_->setCurrentIndex(0);
}

int CDlgMaterialAuswahl::group() const {
  return groups_->currentData().toInt();
}

int CDlgMaterialAuswahl::index() const {
  return presets_->currentIndex();
}

}  // namespace faltrix
