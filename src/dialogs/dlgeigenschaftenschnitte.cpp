#include "dialogs/dlgeigenschaftenschnitte.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace faltrix {
namespace {

QColor toQColor(ColorRef c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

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
  colorButton_ = new QPushButton("Farbe wählen", colorGroup);
  colorButton_->setObjectName("ctl1140");
  colorLayout->addWidget(automatic_);
  colorLayout->addWidget(colorButton_);
  layout->addWidget(colorGroup);

  auto* stepGroup = new QGroupBox("Anzahl Schritte", this);
  auto* stepLayout = new QVBoxLayout(stepGroup);
  steps_ = new QSlider(Qt::Horizontal, stepGroup);
  steps_->setObjectName("ctl1132");
  steps_->setRange(0, 2000);
  steps_->setTickInterval(100);
  steps_->setTickPosition(QSlider::TicksBelow);
  steps_->setSingleStep(0);
  steps_->setPageStep(0);
  stepLayout->addWidget(steps_);
  auto* labels = new QHBoxLayout;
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

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);

  connect(showLines_, &QCheckBox::toggled, this, &CDlgEigenschaftenSchnitte::updateControls);
  connect(automatic_, &QCheckBox::toggled, this, &CDlgEigenschaftenSchnitte::updateControls);
  connect(colorButton_, &QPushButton::clicked, this, &CDlgEigenschaftenSchnitte::chooseColor);
}

void CDlgEigenschaftenSchnitte::setValues(const ViewSettings& settings) {
  showLines_->setChecked(settings.showCutLines != 0);
  transparency_->setChecked(settings.cutTransparency != 0);
  automatic_->setChecked(settings.cutLineColorAuto != 0);
  userColor_ = settings.cutLineColor.user;
  autoColor_ = settings.cutLineColor.autoValue;
  steps_->setValue(settings.cutStepCount);
  updateControls();
}

void CDlgEigenschaftenSchnitte::storeValues(ViewSettings& settings) const {
  settings.showCutLines = showLines_->isChecked() ? 1 : 0;
  settings.cutTransparency = transparency_->isChecked() ? 1 : 0;
  settings.cutLineColorAuto = automatic_->isChecked() ? 1 : 0;
  settings.cutLineColor.setUser(userColor_);
  settings.cutStepCount = steps_->value() > 0 ? steps_->value() : 1;
}

void CDlgEigenschaftenSchnitte::updateControls() {
  const bool lines = showLines_->isChecked();
  automatic_->setEnabled(lines);
  steps_->setEnabled(lines);
  colorButton_->setEnabled(lines && !automatic_->isChecked());
  const ColorRef shown = automatic_->isChecked() ? autoColor_ : userColor_;
  const int sum = (shown & 0xFF) + ((shown >> 8) & 0xFF) + ((shown >> 16) & 0xFF);
  colorButton_->setStyleSheet(QString("background-color: %1; color: %2")
                                  .arg(toQColor(shown).name(), sum <= 450 ? "white" : "black"));
}

void CDlgEigenschaftenSchnitte::chooseColor() {
  const QColor chosen =
      QColorDialog::getColor(toQColor(userColor_), this, "Farbe der Schnittlinien");
  if (!chosen.isValid()) return;
  userColor_ = makeColor(chosen.red(), chosen.green(), chosen.blue());
  updateControls();
}

}  // namespace faltrix
