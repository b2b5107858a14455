#include "dialogs/colorbutton.h"

#include <QColorDialog>

namespace faltrix {

CColorButton::CColorButton(QWidget* parent, const QString& caption, int controlId,
                           const QString& title)
    : QPushButton(caption, parent), title_(title) {
  setObjectName(QString("ctl%1").arg(controlId));
  connect(this, &QPushButton::clicked, this, &CColorButton::choose);
}

void CColorButton::setColors(ColorRef user, ColorRef automatic) {
  user_ = user;
  automatic_ = automatic;
  paintSwatch();
}

void CColorButton::showAutomatic(bool automatic) {
  showingAutomatic_ = automatic;
  paintSwatch();
}

void CColorButton::choose() {
  const QColor start(redOf(user_), greenOf(user_), blueOf(user_));
  const QColor chosen = QColorDialog::getColor(start, this, title_);
  if (!chosen.isValid()) return;
  user_ = makeColor(chosen.red(), chosen.green(), chosen.blue());
  paintSwatch();
}

void CColorButton::paintSwatch() {
  const ColorRef c = showingAutomatic_ ? automatic_ : user_;
  // Light swatches get black text, dark ones white.
  const bool dark = redOf(c) + greenOf(c) + blueOf(c) <= 450;
  setStyleSheet(QString("background-color: rgb(%1, %2, %3); color: %4;")
                    .arg(redOf(c))
                    .arg(greenOf(c))
                    .arg(blueOf(c))
                    .arg(dark ? "white" : "black"));
}

}  // namespace faltrix
