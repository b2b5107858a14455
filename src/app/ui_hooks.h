// Seams for the blocking questions of the user interface. Empty hooks show the real dialogs;
// tests install answers so that nothing waits for a person.
#pragma once

#include <QString>
#include <functional>

#include "model/reporter.h"

namespace faltrix {

struct UiHooks {
  // Answers a message box instead of showing it.
  static inline std::function<MessageAnswer(const Message&)> message;
  // Picks a file name instead of the file dialog: (caption, proposed path, filter, saving) → path,
  // empty for cancel.
  static inline std::function<QString(const QString&, const QString&, const QString&, bool)>
      fileName;
};

}  // namespace faltrix
