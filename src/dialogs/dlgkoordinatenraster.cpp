/*
 * Shows the coordinate grid dialog: grid lines, labels with their font, and the grid colour with
 * an automatic option. The font lives in font_, a copy that only chooseFont changes.
 * enableControls ties each control's enabled state to the show, labels and automatic boxes, and
 * choice() collects all controls into a GridChoice.
 */
#include "dialogs/dlgkoordinatenraster.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/colorbutton.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dlgfontex.h"

namespace faltrix {
CDlgKoordinatenRaster::CDlgKoordinatenRaster(QWidget* parent, const GridChoice& choice,
                                             ColorRef automaticColor)
    : QDialog(parent), font_(choice.font) {
  setWindowTitle("Koordinatenraster");
  auto* layout = new QVBoxLayout(this);

  auto* lines = new QGroupBox("Rasterlinien", this);
  auto* lineRows = new QVBoxLayout(lines);
  show_ = controlCheckBox(lines, "Anzeigen", 1041, choice.show);
  fine_ = controlCheckBox(lines, "Feines Raster", 1042, choice.fineGrid);
  lineRows->addWidget(show_);
  lineRows->addWidget(fine_);
  layout->addWidget(lines);

  auto* labels = new QGroupBox("Beschriftung", this);
  auto* labelRows = new QVBoxLayout(labels);
  labels_ = controlCheckBox(labels, "Anzeigen", 1044, choice.showLabels);
  largeDigits_ = controlCheckBox(labels, "Große Ziffern", 1046, choice.largeDigits);
  auto* fontButton = new QPushButton("Schriftart", labels);
  fontButton->setObjectName("ctl1045");
  // The label shows gridFontDescription of font_ and is refreshed after each accepted font choice.
  fontText_ = new QLabel(QString::fromStdString(gridFontDescription(font_)), labels);
  fontText_->setObjectName("ctl1182");
  labelRows->addWidget(labels_);
  labelRows->addWidget(largeDigits_);
  labelRows->addWidget(fontButton);
  labelRows->addWidget(fontText_);
  layout->addWidget(labels);

  const AutoColorGroup colour = makeAutoColorGroup(
      this, 1064, choice.colorAuto, 1043, "Farbe des Rasters", choice.color, automaticColor);
  colorAuto_ = colour.automatic;
  color_ = colour.button;
  layout->addWidget(colour.group);
  layout->addWidget(okCancelButtons(this));

  // Each of the three boxes that other controls depend on triggers enableControls; the call below
  // sets the first state.
  for (QCheckBox* toggle : {show_, labels_, colorAuto_})
    connect(toggle, &QCheckBox::toggled, this, &CDlgKoordinatenRaster::enableControls);
  connect(fontButton, &QPushButton::clicked, this, &CDlgKoordinatenRaster::chooseFont);
  enableControls();
}

void CDlgKoordinatenRaster::enableControls() {
  const bool shown = show_->isChecked();
  // Example: with the grid shown and labels off, the fine grid, labels and automatic boxes are
  // enabled, while large digits and the font button are disabled.
  const bool labelled = shown && labels_->isChecked();
  fine_->setEnabled(shown);
  labels_->setEnabled(shown);
  colorAuto_->setEnabled(shown);
  largeDigits_->setEnabled(labelled);
  // The font button is not kept as a member, so it is looked up by its object name.
  findChild<QPushButton*>("ctl1045")->setEnabled(labelled);
  // The colour button is usable only with the grid shown and the automatic colour off.
  color_->setEnabled(shown && !colorAuto_->isChecked());
  color_->showAutomatic(colorAuto_->isChecked());
}

void CDlgKoordinatenRaster::chooseFont() {
  CDlgFontEx dialog(this, font_, "Schriftart Raster");
  // A cancelled font dialog leaves font_ and its text unchanged.
  if (dialog.exec() != QDialog::Accepted) return;
  font_ = dialog.font();
  fontText_->setText(QString::fromStdString(gridFontDescription(font_)));
}

GridChoice CDlgKoordinatenRaster::choice() const {
  GridChoice c;
  // Disabled boxes keep their check state, so their values are read here just as they are shown.
  c.show = show_->isChecked();
  c.fineGrid = fine_->isChecked();
  c.showLabels = labels_->isChecked();
  c.largeDigits = largeDigits_->isChecked();
  c.colorAuto = colorAuto_->isChecked();
  c.color = color_->user();
  c.font = font_;
  return c;
}

}  // namespace faltrix
