/*
 * Keeps a ToleranceField in step with a QLineEdit. User edits and focus changes first copy the
 * shown text into the field, then let the field's rules decide, then write the field's text back.
 * Writes happen with signals blocked, so they never re-enter edited.
 */
#include "dialogs/toleranceedit.h"

#include <QSignalBlocker>
#include <algorithm>

namespace faltrix {

CToleranceEdit::CToleranceEdit(const std::string& text, QWidget* parent)
    : QLineEdit(parent), field_(text) {
  setMaxLength(12);
  showField();
  connect(this, &QLineEdit::textEdited, this, &CToleranceEdit::edited);
}

double CToleranceEdit::value() const {
  // Works on a copy, so that const value() can rate the text as it stands without altering field_.
  ToleranceField current = field_;
  current.field.text = text().toStdString();
  return current.value();
}

void CToleranceEdit::edited(const QString& text) {
  field_.field.text = text.toStdString();
  // An accepted keystroke leaves the text as typed.
  if (field_.textChanged()) return;
  // A refused keystroke: back to the last accepted text, caret one step left of where it was.
  const int caret = cursorPosition();
  showField();
  setCursorPosition(std::max(0, caret - 1));
}

void CToleranceEdit::focusInEvent(QFocusEvent* event) {
  // The field first takes the shown text, applies its focus rule and is shown again before the
  // base class handles the event.
  field_.field.text = text().toStdString();
  field_.focusGained();
  showField();
  QLineEdit::focusInEvent(event);
}

void CToleranceEdit::focusOutEvent(QFocusEvent* event) {
  field_.field.text = text().toStdString();
  field_.focusLost();
  showField();
  QLineEdit::focusOutEvent(event);
}

void CToleranceEdit::showField() {
  const QString shown = QString::fromStdString(field_.field.text);
  // An unchanged text is not rewritten, so the caret stays where it is.
  if (shown == text()) return;
  const QSignalBlocker block(this);
  setText(shown);
}

}  // namespace faltrix
