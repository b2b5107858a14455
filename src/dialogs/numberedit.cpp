#include "dialogs/numberedit.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "transform/number_fields.h"

namespace faltrix {

CNumberEdit::CNumberEdit(QWidget* parent, const char* name) : QLineEdit(parent) {
  setObjectName(name);
  setMaxLength(MaxCharacters);
  // textEdited comes from the user only; the dialog's own writes never arrive here.
  connect(this, &QLineEdit::textEdited, this, &CNumberEdit::keystroke);
}

void CNumberEdit::showText(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (this->text() == shown) return;
  const QSignalBlocker guard(this);
  setText(shown);
}

void CNumberEdit::refuse(const std::string& lastAccepted) {
  const int caret = cursorPosition();
  const QSignalBlocker guard(this);
  setText(QString::fromStdString(lastAccepted));
  setCursorPosition(std::max(0, caret - 1));
}

void CNumberEdit::bind(NumberField& field, std::function<bool()> textChanged,
                       std::function<void()> showAll) {
  connect(this, &CNumberEdit::keystroke, this, [this, &field, textChanged, showAll] {
    field.text = currentText();
    if (textChanged())
      showAll();
    else
      refuse(field.lastAccepted);
  });
}

void CNumberEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focusGained();
}

void CNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A context menu of the field keeps the editing going, and a closing dialog has been decided:
  // its values must stay as they were when OK was pressed.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    emit focusLost();
}

}  // namespace faltrix
