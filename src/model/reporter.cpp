#include "model/reporter.h"

namespace faltrix {

MessageAnswer firstButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Yes;
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      break;
  }
  return MessageAnswer::Ok;
}

MessageAnswer SilentReporter::showMessage(const Message& message) {
  return firstButton(message.buttons);
}

}  // namespace faltrix
