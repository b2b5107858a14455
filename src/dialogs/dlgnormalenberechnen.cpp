/*
 * Lists, as a read-only grid, how many normals fall into each class of deviation in degrees, and
 * offers a check box that decides whether the recomputed normals are taken over. The first row
 * counts values below the first bound. Rows 1 to kNormalAngleClasses - 1 each span bound j to
 * bound j + 1, and the last row counts values over the last bound.
 */
#include "dialogs/dlgnormalenberechnen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {
namespace {

QLabel* staticText(const QString& text, int controlId, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString("ctl%1").arg(controlId));
  return label;
}

QString boundText(int j) {
  return QString::fromStdString(angleBoundText(kNormalAngleBounds[j]));
}

}  // namespace

CDlgNormalenBerechnen::CDlgNormalenBerechnen(QWidget* parent, const NormalDeviations& deviations)
    : QDialog(parent) {
  setWindowTitle("Neuberechnung Normalen");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Statistik der Abweichungen in Grad", this);
  auto* grid = new QGridLayout(group);

  // "Unter" 0.1, seven "Von … bis" rows, "Über" 90.0; bound controls 1094…1109, counts 1110…1118.
  grid->addWidget(new QLabel("Unter", group), 0, 0);
  grid->addWidget(staticText(boundText(0), 1108, group), 0, 1);
  grid->addWidget(staticText(QString::number(deviations.below()), 1110, group), 0, 4);
  for (int j = 0; j < kNormalAngleClasses - 1; ++j) {
    const int row = j + 1;
    grid->addWidget(new QLabel("Von", group), row, 0);
    // Row j's lower and upper bound labels take ids 1094 + 2j and 1095 + 2j, so j = 0 uses 1094
    // and 1095 and j = 1 uses 1096 and 1097; the count label takes 1111 + j.
    grid->addWidget(staticText(boundText(j), 1094 + 2 * j, group), row, 1);
    grid->addWidget(new QLabel("bis", group), row, 2);
    grid->addWidget(staticText(boundText(j + 1), 1095 + 2 * j, group), row, 3);
    grid->addWidget(staticText(QString::number(deviations.classes[j]), 1111 + j, group), row, 4);
  }
  const int last = kNormalAngleClasses - 1;
  grid->addWidget(new QLabel("Über", group), kNormalAngleClasses, 0);
  grid->addWidget(staticText(boundText(last), 1109, group), kNormalAngleClasses, 1);
  // The last class count, classes[last], is placed in the "Über" row rather than in the loop,
  // which stops one class short of it.
  grid->addWidget(staticText(QString::number(deviations.classes[last]), 1118, group),
                  kNormalAngleClasses, 4);
  layout->addWidget(group);

  takeOver_ = new QCheckBox("Normalen übernehmen", this);
  takeOver_->setObjectName("ctl1040");
  takeOver_->setChecked(true);
  layout->addWidget(takeOver_);

  auto* buttons = okCancelButtons(this);
  layout->addWidget(buttons);
}

bool CDlgNormalenBerechnen::takeOver() const {
  return takeOver_->isChecked();
}

}  // namespace faltrix
