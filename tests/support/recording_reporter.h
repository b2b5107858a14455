// A reporter that records every message and progress call, so tests can assert the exact texts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/reporter.h"

namespace faltrix::test {

class RecordingReporter : public Reporter {
 public:
  MessageAnswer showMessage(const Message& message) override;
  bool openProgress(const std::string& text) override;
  void setProgressText(const std::string& text) override;
  void setProgressRange(int low, int high) override;
  void setProgressPosition(int position) override;
  void closeProgress() override;
  void setBusy(bool busy) override { busy_ = busy; }
  bool openCancellableProgress(const std::string& text) override {
    cancellable = true;
    return openProgress(text);
  }
  bool cancelRequested() override {
    ++cancelQuestions;
    return cancelling;
  }

  // Answers given to the next messages, in order; the first button once they run out.
  std::deque<MessageAnswer> answers;

  std::vector<Message> messages;
  std::vector<std::string> progressTexts;  // texts of openProgress and setProgressText
  std::vector<int> positions;              // every position set, in order
  int opened = 0;
  int closed = 0;
  bool progressOpen = false;
  bool cancellable = false;  // a bar with a cancel button was opened
  bool cancelling = false;   // the answer to cancelRequested
  int cancelQuestions = 0;
  bool busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace faltrix::test
