// Reporter of faltrix-cli: messages as "caption: text" on stderr, and a progress bar on stderr
// when stderr is a terminal.
#pragma once

#include <string>

#include "model/reporter.h"

namespace faltrix::cli {

class TerminalReporter : public Reporter {
 public:
  TerminalReporter();

  MessageAnswer showMessage(const Message& message) override;
  bool openProgress(const std::string& text) override;
  void setProgressText(const std::string& text) override;
  void setProgressRange(int low, int high) override;
  void setProgressPosition(int position) override;
  void closeProgress() override;

  // Counts the messages shown with an error or exclamation icon.
  int warningCount() const { return warningCount_; }

 private:
  void drawBar();

  bool drawProgress_;
  bool barOpen_ = false;
  std::string text_;
  int low_ = 0;
  int high_ = 100;
  int position_ = 0;
  int warningCount_ = 0;
};

}  // namespace faltrix::cli
