// Progress bar of a conversion, with a cancel button: byte-driven while the input is read,
// token-driven in the second phase of the scene readers. Below the size threshold no bar is shown
// and every call does nothing, unless the second phase turns out long (showWork).
#pragma once

#include <cstdint>

#include "model/reporter.h"

namespace faltrix {

inline constexpr std::uint64_t kProgressThreshold = 1'000'000;     // bytes, most converters
inline constexpr std::uint64_t kObjProgressThreshold = 6'000'000;  // bytes, OBJ

class ConversionProgress {
 public:
  explicit ConversionProgress(Reporter& reporter) : reporter_(reporter) {}
  ~ConversionProgress() { finish(); }
  ConversionProgress(const ConversionProgress&) = delete;
  ConversionProgress& operator=(const ConversionProgress&) = delete;

  // Opens the bar "Konvertierung läuft ..." at 0 when fileSize reaches the threshold; one step is
  // a hundredth of the file.
  void start(std::uint64_t fileSize, std::uint64_t threshold);

  // Moves the bar one step on when `position` (bytes read, or token index in the second phase)
  // has reached the next mark.
  void advance(std::uint64_t position);

  // Second phase of the scene readers: "Erzeuge STL Datei ..." at 0, one step a hundredth of the
  // kept tokens.
  void startSecondPhase(std::uint64_t tokenCount);

  // Second phase: `share` (0 … 1) of the most the scene may produce has been produced. Opens the
  // bar if the input was too small for one, and moves it on to that share when ahead of the tokens.
  void showWork(double share);

  // Sets 100 and closes the bar.
  void finish();

  bool isShown() const { return shown_; }

 private:
  void restart(std::uint64_t total);

  Reporter& reporter_;
  bool shown_ = false;
  bool secondPhase_ = false;
  std::uint64_t tokenCount_ = 0;
  std::uint64_t step_ = 1;
  std::uint64_t nextMark_ = 1;
  int position_ = 0;
};

}  // namespace faltrix
