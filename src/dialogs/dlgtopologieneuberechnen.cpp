/*
 * Asks for the tolerance under which points count as identical and whether duplicate triangles are
 * removed, then reports both through tolerance() and removeDuplicates(). The four tips below
 * explain how these choices act on the recomputation. The tolerance text is handed to
 * CToleranceEdit, and tolerance() returns that edit's value() as a double.
 */
#include "dialogs/dlgtopologieneuberechnen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"
#include "dialogs/toleranceedit.h"

namespace faltrix {
namespace {

// Each tip becomes one word-wrapped label, in this order. The third entry is the one that receives
// the object name ctl1123 below, so inserting or reordering tips moves that name to another text.
constexpr const char* kTips[] = {
    "1. Jede Neuberechnung erfolgt auf Basis der Originalgeometrie (Daten der STL-Datei)",
    "2. Bei Toleranzwert 0.0, und nicht Entfernen der doppelten Dreiecke, wird die ursprüngliche "
    "Geometrie wieder hergestellt!",
    "3. Der Toleranzwert sollte in Abhängigkeit von den Abmessungen der Geometrie gesetzt werden. "
    "Er wirkt sich bei der Bestimmung von doppelten und degenerierten Dreiecke aus.",
    "4. Typische Toleranzwerte liegen etwa im Bereich 0.1 bis 0.001. Zu kleine Werte sind "
    "möglicherweise wirkungslos. Zu grosse Werte können die Geometrie deformieren."};

}  // namespace

CDlgTopologieNeuBerechnen::CDlgTopologieNeuBerechnen(QWidget* parent,
                                                     const std::string& toleranceText,
                                                     bool removeDuplicates)
    : QDialog(parent) {
  setWindowTitle("Neuberechnung der Topologie");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Toleranzwert identische Punkte:", this));
  tolerance_ = new CToleranceEdit(toleranceText, this);
  tolerance_->setObjectName("ctl1122");
  row->addWidget(tolerance_);
  layout->addLayout(row);

  removeDuplicates_ = new QCheckBox("Doppelte Dreiecke entfernen", this);
  removeDuplicates_->setObjectName("ctl1176");
  removeDuplicates_->setChecked(removeDuplicates);
  layout->addWidget(removeDuplicates_);

  auto* tips = new QGroupBox("Tipps", this);
  auto* tipsLayout = new QVBoxLayout(tips);
  for (const char* tip : kTips) {
    auto* label = new QLabel(tip, tips);
    label->setWordWrap(true);
    tipsLayout->addWidget(label);
  }
  // itemAt(2) is the third label the loop added, the tip on choosing the tolerance by the
  // geometry's size; the index holds only while the tips layout contains nothing but these labels.
  tipsLayout->itemAt(2)->widget()->setObjectName("ctl1123");
  layout->addWidget(tips);

  auto* buttons = okCancelButtons(this);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

double CDlgTopologieNeuBerechnen::tolerance() const {
  return tolerance_->value();
}

bool CDlgTopologieNeuBerechnen::removeDuplicates() const {
  return removeDuplicates_->isChecked();
}

}  // namespace faltrix
