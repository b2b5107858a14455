// Answers a modal dialog from the event loop, so that the command showing it can run in the test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace faltrix::test {

// Once the command shows a modal `Dialog`, sets `*seen` and runs `answer` on it. A dialog the
// answer left open (after a failed comparison) is cancelled, so the command never waits forever.
template <typename Dialog, typename Answer>
void whenModal(bool* seen, Answer answer) {
  *seen = false;
  QTimer::singleShot(100, [seen, answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    *seen = true;
    answer(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// The text of the static control `ctl<controlId>` of `dialog`.
inline QString controlText(QWidget* dialog, int controlId) {
  auto* label = dialog->findChild<QLabel*>(QString("ctl%1").arg(controlId));
  return label ? label->text() : QString("<missing %1>").arg(controlId);
}

}  // namespace faltrix::test
