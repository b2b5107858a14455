/*
 * Prints reporter messages as "caption: text" lines on stderr and, only when stderr is a terminal,
 * keeps a one-line progress bar redrawn in place with a carriage return and the erase-line escape.
 * A message shown while the bar is open erases the bar's line, prints, then redraws the bar, so
 * the bar stays the last line. Every progress setter stores its value and redraws at once.
 */
#include "cli/terminal_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace faltrix::cli {

namespace {
constexpr int kBarWidth = 40;

// Message texts use CR LF between lines; a terminal wants LF.
std::string withUnixLineEnds(std::string text) {
  // Every CR is removed, not only those before an LF.
  std::erase(text, '\r');
  return text;
}
}  // namespace

// Decided once: with stderr redirected, the progress calls still keep their state but draw
// nothing.
TerminalReporter::TerminalReporter() : drawProgress_(isatty(STDERR_FILENO) == 1) {}

MessageAnswer TerminalReporter::showMessage(const Message& message) {
  if (message.icon == MessageIcon::Error || message.icon == MessageIcon::Exclamation) {
    ++warningCount_;
  }
  if (barOpen_ && drawProgress_) std::fputs("\r\033[K", stderr);
  std::fprintf(stderr, "%s: %s\n", withUnixLineEnds(message.caption).c_str(),
               withUnixLineEnds(message.text).c_str());
  if (barOpen_) drawBar();
  return defaultAnswer(message);
}

bool TerminalReporter::openProgress(const std::string& text) {
  barOpen_ = true;
  text_ = text;
  low_ = 0;
  high_ = 100;
  position_ = 0;
  drawBar();
  return true;
}

void TerminalReporter::setProgressText(const std::string& text) {
  text_ = text;
  drawBar();
}

void TerminalReporter::setProgressRange(int low, int high) {
  low_ = low;
  high_ = high;
  drawBar();
}

void TerminalReporter::setProgressPosition(int position) {
  position_ = position;
  drawBar();
}

void TerminalReporter::closeProgress() {
  if (barOpen_ && drawProgress_) std::fputs("\r\033[K", stderr);
  barOpen_ = false;
}

void TerminalReporter::drawBar() {
  if (!barOpen_ || !drawProgress_) return;
  // With high not above low the span becomes 1, so there is no division by zero.
  const int span = std::max(1, high_ - low_);
  // Example: range 0..100 at position 25 gives 25*40/100 = 10 '#' and 30 '.', shown as 25%;
  // positions outside the range clamp to an empty or full bar.
  const int filled = std::clamp((position_ - low_) * kBarWidth / span, 0, kBarWidth);
  std::fprintf(stderr, "\r\033[K[%s%s] %3d%% %s", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, '.').c_str(),
               std::clamp((position_ - low_) * 100 / span, 0, 100), text_.c_str());
  std::fflush(stderr);
}

}  // namespace faltrix::cli
