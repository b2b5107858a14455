/*
 * Fills a two-column grid of labels and values from statisticsRows, which takes the document and
 * its mass properties, and adds the message line and an OK button below. The same object runs
 * modal, or, after showModeless, as a modeless window that deletes itself on close and is
 * registered in the modeless list. The finished signal removes it from that list again.
 */
#include "dialogs/dlgstatistik.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "model/statistics.h"
#include "view/modeless_list.h"

namespace faltrix {

CDlgStatistik::CDlgStatistik(QWidget* parent, ModelessList* modeless, const CFaltrixDoc& doc,
                             const std::string& messageLine)
    : QDialog(parent), modelessList_(modeless) {
  if (modelessList_) modelessList_->closeModeless(DialogId);
  setWindowTitle("Statistik");
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const StatisticsField& field : statisticsRows(doc, computeMassProperties(doc))) {
    grid->addWidget(new QLabel(QString::fromStdString(field.label), this), row, 0);
    // Count fields are shown with thousands grouping; other values are shown as given.
    const std::string shown = field.isCount ? groupThousands(field.value) : field.value;
    auto* value = new QLabel(QString::fromStdString(shown), this);
    value->setObjectName(QString("ctl%1").arg(field.controlId));
    grid->addWidget(value, row++, 1);
  }
  auto* line = new QLabel(QString::fromStdString(messageLine), this);
  line->setObjectName("ctl1093");
  grid->addWidget(line, row++, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  grid->addWidget(buttons, row, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(this, &QDialog::finished, this, &CDlgStatistik::finish);
}

void CDlgStatistik::showModeless() {
  modeless_ = true;
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  show();
  if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
  if (modelessList_) modelessList_->registerModeless(this, DialogId);
}

void CDlgStatistik::finish() {
  // Only a modeless dialog was registered in the list, so finishing a modal one does nothing here.
  if (modeless_ && modelessList_) modelessList_->unregisterModeless(this);
}

}  // namespace faltrix
