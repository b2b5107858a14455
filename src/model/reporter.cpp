/*
 * Gives the answer Enter would choose for each button set, which SilentReporter returns for every
 * message.
 */
#include "model/reporter.h"

namespace faltrix {

MessageAnswer defaultAnswer(const Message& message) {
  switch (message.buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      // Both Yes/No sets start with Yes unless noIsDefault is set.
      return message.noIsDefault ? MessageAnswer::No : MessageAnswer::Yes;
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      break;
  }
  return MessageAnswer::Ok;
}

MessageAnswer SilentReporter::showMessage(const Message& message) {
  return defaultAnswer(message);
}

}  // namespace faltrix
