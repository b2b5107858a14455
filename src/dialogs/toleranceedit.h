// CToleranceEdit: an edit field of at most 12 characters that applies the tolerance rules of
// ToleranceField to every keystroke and focus change (no "-", unusable texts revert, never
// negative after leaving the field).
#pragma once

#include <QLineEdit>
#include <string>

#include "transform/number_fields.h"

namespace faltrix {

class CToleranceEdit : public QLineEdit {
  Q_OBJECT
 public:
  // `text` is the opening text; an unusable one is shown as "0.0".
  CToleranceEdit(const std::string& text, QWidget* parent);

  // The value of the text as it stands (a decimal comma counts as a point).
  double value() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void edited(const QString& text);
  void showField();

  ToleranceField field_;
};

}  // namespace faltrix
