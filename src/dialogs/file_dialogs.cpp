/*
 * Sets up Qt file dialogs: a common size and column layout, and a picture save dialog whose
 * default suffix follows the chosen filter. When UiHooks::fileName is set, it answers instead of
 * any dialog.
 */
#include "dialogs/file_dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

#include "app/ui_hooks.h"

namespace faltrix {

void prepareFileDialog(QFileDialog& dialog) {
  dialog.resize(800, 500);
  // The widget-based dialog's detail list; a desktop's own dialog has none.
  if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The name column takes the spare width, and every other column fits its contents.
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

QString askPictureFileName(QWidget* parent, const QString& caption, const QString& proposed,
                           const QString& filter) {
  // With the hook set, no dialog is built at all.
  if (UiHooks::fileName) return UiHooks::fileName(caption, proposed, filter, true);
  QFileDialog dialog(parent, caption, QString(), filter);
  prepareFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(proposed);
  const auto takeSuffix = [&dialog](const QString& chosen) {
    // Captures the first extension after "(*."; for example, "PNG (*.png *.jpg)" gives "png". A
    // filter without a match clears the suffix.
    const QRegularExpressionMatch match = QRegularExpression(R"(\(\*\.(\w+))").match(chosen);
    dialog.setDefaultSuffix(match.hasMatch() ? match.captured(1) : QString());
  };
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
  // filterSelected fires only on a change, so the initially selected filter is applied by hand.
  takeSuffix(dialog.selectedNameFilter());
  // value(0) yields an empty string if the list is empty.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace faltrix
