// CColorButton: a push button showing a colour swatch behind its caption. A click opens the colour
// dialog with the button's title, starting from the user colour; OK there stores the new user
// colour. While "Automatisch" is set the swatch shows the automatic colour.
#pragma once

#include <QPushButton>

#include "view/viewsettings.h"

namespace faltrix {

class CColorButton : public QPushButton {
  Q_OBJECT
 public:
  CColorButton(QWidget* parent, const QString& caption, int controlId, const QString& title);

  void setColors(ColorRef user, ColorRef automatic);
  // Shows the automatic colour (and disables the button) or the user colour.
  void showAutomatic(bool automatic);
  ColorRef user() const { return user_; }

 private:
  void choose();
  void paintSwatch();
  QString title_;
  ColorRef user_ = 0, automatic_ = 0;
  bool showingAutomatic_ = false;
};

}  // namespace faltrix
