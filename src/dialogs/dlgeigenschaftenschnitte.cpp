/*
 * The cut properties dialog shows view settings, a copy of the active cut and the cut's measured
 * section. setValues and setCut fill the controls. accept checks the step count, and any typed
 * place against a trial copy of the cut, before it closes; the caller then reads storeValues and
 * typedCoordinate. updateControls ties the availability of the colour and step controls to the
 * cut-line and automatic check boxes.
 */
#include "dialogs/dlgeigenschaftenschnitte.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_reporter.h"
#include "cuts/cut_position.h"
#include "dialogs/colorbutton.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/numberedit.h"

namespace faltrix {
CDlgEigenschaftenSchnitte::CDlgEigenschaftenSchnitte(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Eigenschaften Schnitte");
  auto* layout = new QVBoxLayout(this);
  showLines_ = new QCheckBox("Schnittlinien anzeigen", this);
  showLines_->setObjectName("ctl1131");
  transparency_ = new QCheckBox("Transparenz", this);
  transparency_->setObjectName("ctl1137");
  layout->addWidget(showLines_);
  layout->addWidget(transparency_);

  auto* colorGroup = new QGroupBox("Farbe Schnittlinien", this);
  auto* colorLayout = new QHBoxLayout(colorGroup);
  automatic_ = new QCheckBox("Automatisch", colorGroup);
  automatic_->setObjectName("ctl1139");
  colorButton_ = new CColorButton(colorGroup, "Farbe wählen", 1140, "Farbe der Schnittlinien");
  colorLayout->addWidget(automatic_);
  colorLayout->addWidget(colorButton_);
  layout->addWidget(colorGroup);

  auto* stepGroup = new QGroupBox("Anzahl Schritte", this);
  auto* stepLayout = new QVBoxLayout(stepGroup);
  steps_ = new QSlider(Qt::Horizontal, stepGroup);
  steps_->setObjectName("ctl1132");
  // Values run from 0 to 2000 with a tick every 100; the slider allows 0, but accept refuses it.
  steps_->setRange(0, 2000);
  steps_->setTickInterval(100);
  steps_->setTickPosition(QSlider::TicksBelow);
  steps_->setSingleStep(0);
  steps_->setPageStep(0);
  // The chosen count, which the scale alone does not tell.
  auto* sliderRow = new QHBoxLayout;
  auto* count = new QLabel(stepGroup);
  count->setObjectName("stepCount");
  // Wide enough for four digits, the most the 0 to 2000 range needs, plus a small margin, so the
  // row does not shift as the count grows.
  count->setMinimumWidth(count->fontMetrics().horizontalAdvance("0000") + 4);
  count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(steps_, &QSlider::valueChanged, count,
          [count](int value) { count->setText(QString::number(value)); });
  sliderRow->addWidget(steps_);
  sliderRow->addWidget(count);
  stepLayout->addLayout(sliderRow);
  auto* labels = new QHBoxLayout;
  // Scale labels 0, 1000 and 2000, read from the slider's range and named ctl1133 to ctl1135.
  const int values[] = {steps_->minimum(), (steps_->minimum() + steps_->maximum()) / 2,
                        steps_->maximum()};
  const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::asprintf("%d", values[i]), stepGroup);
    label->setObjectName(QString("ctl%1").arg(1133 + i));
    label->setAlignment(alignments[i]);
    labels->addWidget(label);
  }
  stepLayout->addLayout(labels);
  layout->addWidget(stepGroup);

  auto* placeGroup = new QGroupBox("Lage der Schnittebene", this);
  auto* placeLayout = new QHBoxLayout(placeGroup);
  placeAxis_ = new QLabel("Kein Schnitt aktiv", placeGroup);
  placeEdit_ = new CNumberEdit(placeGroup, "cutPlace");
  placeEdit_->bind(
      place_.field, [this] { return place_.textChanged(); }, [] {});
  // When the field loses focus, place_ settles its text and the edit shows that settled text.
  connect(placeEdit_, &CNumberEdit::focusLost, this, [this] {
    place_.focusLost();
    placeEdit_->showText(place_.field.text);
  });
  // Stays disabled until setCut supplies a cut.
  placeEdit_->setEnabled(false);
  placeRange_ = new QLabel(placeGroup);
  placeLayout->addWidget(placeAxis_);
  placeLayout->addWidget(placeEdit_);
  placeLayout->addWidget(placeRange_);
  layout->addWidget(placeGroup);

  auto* sectionGroup = new QGroupBox("Schnittfläche", this);
  auto* sectionLayout = new QVBoxLayout(sectionGroup);
  section_ = new QLabel("Kein Schnitt aktiv", sectionGroup);
  section_->setObjectName("sectionText");
  section_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sectionLayout->addWidget(section_);
  layout->addWidget(sectionGroup);

  auto* box = okCancelButtons(this);
  layout->addWidget(box);

  connect(showLines_, &QCheckBox::toggled, this, &CDlgEigenschaftenSchnitte::updateControls);
  connect(automatic_, &QCheckBox::toggled, this, &CDlgEigenschaftenSchnitte::updateControls);
}

void CDlgEigenschaftenSchnitte::setValues(const ViewSettings& settings) {
  showLines_->setChecked(settings.showCutLines != 0);
  transparency_->setChecked(settings.cutTransparency != 0);
  automatic_->setChecked(settings.cutLineColorAuto != 0);
  colorButton_->setColors(settings.cutLineColor.user, settings.cutLineColor.autoValue);
  steps_->setValue(settings.cutStepCount);
  updateControls();
}

void CDlgEigenschaftenSchnitte::setSectionText(const std::string& text) {
  if (!text.empty()) section_->setText(QString::fromStdString(text));
}

void CDlgEigenschaftenSchnitte::setCut(const PlanarCut& cut) {
  cut_ = cut;
  // The place is formatted with the step width, and the same text is kept in shownPlace_ so that
  // typedCoordinate can tell an untouched field from an edit.
  shownPlace_ = formatCutCoordinate(cut.coordinate(), cut.cutStepWidth);
  place_ = CoordinateField(shownPlace_);
  placeEdit_->showText(shownPlace_);
  placeEdit_->setEnabled(true);
  placeAxis_->setText(QString::fromStdString(cutAxisName(cut) + " ="));
  // Both ends of the range use the same step-width formatting as the place.
  const auto [low, high] = cut.coordinateRange();
  placeRange_->setText(QString::fromStdString("(" + formatCutCoordinate(low, cut.cutStepWidth) +
                                              " … " + formatCutCoordinate(high, cut.cutStepWidth) +
                                              ")"));
}

std::optional<double> CDlgEigenschaftenSchnitte::typedCoordinate() const {
  // Comparing texts rather than numbers means an unchanged field never moves the plane, even
  // though the shown text is rounded from the exact coordinate.
  if (!cut_ || place_.field.text == shownPlace_) return std::nullopt;
  return place_.value();
}

void CDlgEigenschaftenSchnitte::accept() {
  if (steps_->value() <= 0) {
    showMessage(zeroCutStepsMessage(), this);
    return;
  }
  // The pending edit is settled first, as on focus loss, so a place typed just before OK is
  // checked too.
  place_.focusLost();
  placeEdit_->showText(place_.field.text);
  if (const std::optional<double> typed = typedCoordinate()) {
    // A copy is placed, so cut_ stays as it was; only the range is checked here.
    PlanarCut trial = *cut_;
    if (!trial.placeAtCoordinate(*typed)) {
      showMessage(cutCoordinateOutOfRangeMessage(*cut_), this);
      return;
    }
  }
  QDialog::accept();
}

void CDlgEigenschaftenSchnitte::storeValues(ViewSettings& settings) const {
  settings.showCutLines = showLines_->isChecked() ? 1 : 0;
  settings.cutTransparency = transparency_->isChecked() ? 1 : 0;
  settings.cutLineColorAuto = automatic_->isChecked() ? 1 : 0;
  settings.cutLineColor.setUser(colorButton_->user());
  // The floor of 1 holds even if storeValues is called without accept.
  settings.cutStepCount = std::max(steps_->value(), 1);
}

void CDlgEigenschaftenSchnitte::updateControls() {
  const bool lines = showLines_->isChecked();
  automatic_->setEnabled(lines);
  steps_->setEnabled(lines);
  // The swatch follows the automatic box even while cut lines are off; the button can be clicked
  // only when lines are shown and automatic is off.
  colorButton_->showAutomatic(automatic_->isChecked());
  colorButton_->setEnabled(lines && !automatic_->isChecked());
}

}  // namespace faltrix
