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
    default:
      return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
}

MessageAnswer QtReporter::showMessage(const Message& message) {
  return faltrix::showMessage(message, parent_);
}

bool QtReporter::openProgress(const std::string& text) {
  if (!progress_) progress_ = new CDlgProgressBar(parent_);
  progress_->setText(QString::fromStdString(text));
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

void QtReporter::closeProgress() {
  if (progress_) progress_->close();
}

void QtReporter::setBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ > 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    if (busyDepth_ == 0 || --busyDepth_ > 0) return;
    QApplication::restoreOverrideCursor();
  }
  if (busyChanged) busyChanged(busy);
}

}  // namespace faltrix
