// The one channel through which the core speaks to the user: message boxes and a progress bar.
// The viewer shows Qt dialogs, the command line writes to stderr, tests record the exact texts.
#pragma once

#include <string>

namespace faltrix {

enum class MessageIcon { None, Error, Exclamation, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A message box: German text (UTF-8, lines separated by "\r\n" where the text says so), caption,
// icon and buttons.
struct Message {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  // Yes/No boxes whose Yes would do harm when pressed without reading: Enter chooses No.
  bool noIsDefault = false;
};

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Shows the message and returns the button pressed.
  virtual MessageAnswer showMessage(const Message& message) = 0;

  // Progress bar with a text line and a range (0 to 100 unless set otherwise). openProgress returns
  // false when no bar can be shown; the operation then runs without one.
  virtual bool openProgress(const std::string& text) = 0;
  virtual void setProgressText(const std::string& text) = 0;
  virtual void setProgressRange(int low, int high) = 0;
  virtual void setProgressPosition(int position) = 0;
  virtual void closeProgress() = 0;

  // A progress bar with a cancel button, for an operation that may be given up; a reporter
  // without one shows the plain bar.
  virtual bool openCancellableProgress(const std::string& text) { return openProgress(text); }
  // True once the user has asked to give up the running operation. Asked now and then while it
  // runs; the viewer lets the cancel button's events through here.
  virtual bool cancelRequested() { return false; }

  // A long operation runs on the caller's thread; the viewer shows the wait cursor meanwhile.
  virtual void setBusy(bool /*busy*/) {}
};

// Answers every message with its first button and shows no progress: for batch use.
class SilentReporter : public Reporter {
 public:
  MessageAnswer showMessage(const Message& message) override;
  bool openProgress(const std::string&) override { return false; }
  void setProgressText(const std::string&) override {}
  void setProgressRange(int, int) override {}
  void setProgressPosition(int) override {}
  void closeProgress() override {}
};

// What pressing Enter on the box would choose: its first button, or No where that is the default.
MessageAnswer defaultAnswer(const Message& message);

}  // namespace faltrix
