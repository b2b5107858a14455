// The viewer's Reporter: message boxes through showMessage, progress through CDlgProgressBar,
// the wait cursor while the core works on the user-interface thread.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "dialogs/dlgprogressbar.h"
#include "model/reporter.h"

namespace faltrix {

// Shows `message` with its caption as window title (or asks UiHooks::message) and returns the
// button pressed.
MessageAnswer showMessage(const Message& message, QWidget* parent = nullptr);

class QtReporter : public Reporter {
 public:
  explicit QtReporter(QWidget* parent) : parent_(parent) {}
  MessageAnswer showMessage(const Message& message) override;
  bool openProgress(const std::string& text) override;
  void setProgressText(const std::string& text) override;
  void setProgressRange(int low, int high) override;
  void setProgressPosition(int position) override;
  void closeProgress() override;
  bool openCancellableProgress(const std::string& text) override;
  bool cancelRequested() override;
  void setBusy(bool busy) override;

  // Told when the core starts (true) and ends (false) a long operation on the model.
  std::function<void(bool)> busyChanged;

 private:
  bool openBar(const std::string& text, bool cancellable);

  QWidget* parent_;
  QPointer<CDlgProgressBar> progress_;
  QElapsedTimer sinceEvents_;  // since the last look at the window events
  int busyDepth_ = 0;
};

}  // namespace faltrix
