/*
 * Turns the core's reporter calls into Qt message boxes, one progress dialog and an override
 * cursor. Every message goes through the free showMessage, which hands it to UiHooks::message when
 * a hook is set and otherwise maps its icon and buttons onto a QMessageBox. Progress reuses one
 * CDlgProgressBar, held by a QPointer, until a different cancel choice is asked for. setBusy
 * counts nested calls, so only the outermost pair sets and restores the wait cursor and tells
 * busyChanged.
 */
#include "app/qt_reporter.h"

#include <QApplication>
#include <QMessageBox>

#include "app/ui_hooks.h"

namespace faltrix {

MessageAnswer showMessage(const Message& message, QWidget* parent) {
  if (UiHooks::message) return UiHooks::message(message);
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(message.caption));
  box.setText(QString::fromStdString(message.text).replace("\r\n", "\n"));
  switch (message.icon) {
    case MessageIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  switch (message.buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // Without noIsDefault the box keeps Qt's own choice of default button.
  if (message.noIsDefault) box.setDefaultButton(QMessageBox::No);
  // A busy cursor must not hide the arrow the user needs to answer.
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int pressed = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  switch (pressed) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    // Any other result is read as Ok for a box with only Ok, and as Cancel otherwise.
    default:
      return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
}

MessageAnswer QtReporter::showMessage(const Message& message) {
  return faltrix::showMessage(message, parent_);
}

bool QtReporter::openProgress(const std::string& text) {
  return openBar(text, false);
}

bool QtReporter::openCancellableProgress(const std::string& text) {
  return openBar(text, true);
}

bool QtReporter::openBar(const std::string& text, bool cancellable) {
  // The button and the modality are fixed when the window is first shown.
  if (progress_ && progress_->offersCancel() != cancellable) {
    closeProgress();
    // Nulling the pointer makes the next block build a fresh dialog, since closeProgress only
    // closes it.
    progress_ = nullptr;
  }
  if (!progress_) {
    progress_ = new CDlgProgressBar(parent_);
    if (cancellable) progress_->offerCancel();
    // The arrow of the busy cursor shows that the button can be pressed.
    if (cancellable && QApplication::overrideCursor())
      QApplication::changeOverrideCursor(Qt::BusyCursor);
  }
  progress_->setText(QString::fromStdString(text));
  // Each open starts again at 0 of 0 to 100, until the core sets another range.
  progress_->setRange(0, 100);
  progress_->setPosition(0);
  progress_->show();
  return true;
}

void QtReporter::setProgressText(const std::string& text) {
  if (progress_) progress_->setText(QString::fromStdString(text));
}

void QtReporter::setProgressRange(int low, int high) {
  if (progress_) progress_->setRange(low, high);
}

void QtReporter::setProgressPosition(int position) {
  if (progress_) progress_->setPosition(position);
}

bool QtReporter::cancelRequested() {
  // A bar without a cancel button never reports a cancel and runs no event processing.
  if (!progress_ || !progress_->offersCancel()) return false;
  // Often enough for a prompt answer to the button, seldom enough to cost nothing.
  constexpr qint64 kEventInterval = 50;  // ms
  // An invalid timer makes the first call process events at once; with calls every 10 ms, events
  // run on about every fifth call.
  if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventInterval) {
    QCoreApplication::processEvents();
    sinceEvents_.restart();
  }
  // Processing events may destroy the dialog; the QPointer then reads null, so it is tested again.
  return progress_ && progress_->cancelled();
}

void QtReporter::closeProgress() {
  if (!progress_) return;
  // Restores the wait cursor that openBar replaced with the busy cursor for a cancellable bar.
  if (progress_->offersCancel() && QApplication::overrideCursor())
    QApplication::changeOverrideCursor(Qt::WaitCursor);
  progress_->close();
}

void QtReporter::setBusy(bool busy) {
  if (busy) {
    // With two true calls and one false, the depth is 1 and the cursor stays; the second false
    // restores it.
    if (busyDepth_++ > 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    // A false call at depth 0 is ignored and tells busyChanged nothing.
    if (busyDepth_ == 0 || --busyDepth_ > 0) return;
    QApplication::restoreOverrideCursor();
  }
  if (busyChanged) busyChanged(busy);
}

}  // namespace faltrix
