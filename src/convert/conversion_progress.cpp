/*
 * Drives the reporter's cancellable progress bar in whole percent. start and startSecondPhase set
 * a step of a hundredth of the total. advance moves the bar one percent each time the position
 * passes the next mark, and showWork can push it ahead in the second phase. Without a shown bar,
 * advance and finish do nothing.
 */
#include "convert/conversion_progress.h"

#include <algorithm>

namespace faltrix {

void ConversionProgress::start(std::uint64_t fileSize, std::uint64_t threshold) {
  // A bar still open from an earlier phase is completed and closed first.
  finish();
  secondPhase_ = false;
  if (fileSize < threshold) return;
  shown_ = reporter_.openCancellableProgress("Konvertierung läuft ...");
  if (!shown_) return;
  reporter_.setProgressRange(0, 100);
  restart(fileSize);
}

void ConversionProgress::startSecondPhase(std::uint64_t tokenCount) {
  secondPhase_ = true;
  tokenCount_ = tokenCount;
  if (!shown_) return;
  reporter_.setProgressText("Erzeuge STL Datei ...");
  reporter_.setProgressRange(0, 100);
  restart(tokenCount);
}

void ConversionProgress::showWork(double share) {
  if (!secondPhase_) return;
  if (!shown_) {
    shown_ = reporter_.openCancellableProgress("Erzeuge STL Datei ...");
    if (!shown_) return;
    reporter_.setProgressRange(0, 100);
    restart(tokenCount_);
  }
  const int percent = static_cast<int>(std::clamp(share, 0.0, 1.0) * 100);
  // The bar never moves back, and repeated shares below the current percent cost no call.
  if (percent <= position_) return;
  position_ = percent;
  reporter_.setProgressPosition(position_);
}

void ConversionProgress::restart(std::uint64_t total) {
  // A step of at least one keeps the bar within its range for tiny totals.
  step_ = std::max<std::uint64_t>(total / 100, 1);
  nextMark_ = step_;
  position_ = 0;
  reporter_.setProgressPosition(0);
}

void ConversionProgress::advance(std::uint64_t position) {
  // Example: a total of 5000 gives step 50. advance(120) moves from 0 to 1 percent and sets the
  // next mark to 100, so a large jump still advances only one percent per call.
  if (!shown_ || position < nextMark_ || position_ >= 100) return;
  nextMark_ += step_;
  reporter_.setProgressPosition(++position_);
}

void ConversionProgress::finish() {
  if (!shown_) return;
  reporter_.setProgressPosition(100);
  reporter_.closeProgress();
  shown_ = false;
  // Clearing the phase keeps a later showWork from reopening the bar until startSecondPhase is
  // called again.
  secondPhase_ = false;
}

}  // namespace faltrix
