// CNumberEdit: the edit control of a dialog number field. Takes at most 12 characters and reports
// the user's keystrokes and focus changes; texts the dialog writes itself are not reported, so
// that they are never checked again.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

namespace faltrix {

struct NumberField;

class CNumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  static constexpr int MaxCharacters = 12;

  CNumberEdit(QWidget* parent, const char* name);

  // Writes `text` unless the field already shows it (the caret then stays where it is).
  void showText(const std::string& text);
  // Puts back the last accepted text after a refused keystroke, with the caret one character
  // left of where the keystroke left it.
  void refuse(const std::string& lastAccepted);
  std::string currentText() const { return text().toStdString(); }

  // Hands every keystroke to `field` and its rule `textChanged` (false: refused, the field has
  // gone back to its last accepted text); after an accepted one `showAll` shows the dialog's
  // fields, which the rule may have changed.
  void bind(NumberField& field, std::function<bool()> textChanged, std::function<void()> showAll);

 signals:
  void keystroke();
  void focusGained();
  void focusLost();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace faltrix
