/*
 * Records each reporter call in public fields for tests to check afterwards; showMessage hands out
 * scripted answers in order, and openProgress always succeeds.
 */
#include "support/recording_reporter.h"

namespace faltrix::test {

MessageAnswer RecordingReporter::showMessage(const Message& message) {
  messages.push_back(message);
  // With no scripted answer left, defaultAnswer decides.
  if (answers.empty()) return defaultAnswer(message);
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

bool RecordingReporter::openProgress(const std::string& text) {
  ++opened;
  progressOpen = true;
  progressTexts.push_back(text);
  return true;
}

void RecordingReporter::setProgressText(const std::string& text) {
  progressTexts.push_back(text);
}

// The range is neither recorded nor checked.
void RecordingReporter::setProgressRange(int, int) {}

void RecordingReporter::setProgressPosition(int position) {
  positions.push_back(position);
}

void RecordingReporter::closeProgress() {
  ++closed;
  progressOpen = false;
}

}  // namespace faltrix::test
