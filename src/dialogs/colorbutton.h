// CColorButton: a push button showing a colour swatch behind its caption. A click opens the colour
// dialog with the button's title, starting from the user colour; OK there stores the new user
// colour. While "Automatisch" is set the swatch shows the automatic colour.
#pragma once

#include <QPushButton>
#include <array>
#include <optional>

#include "viewcore/viewsettings.h"

class QCheckBox;
class QGroupBox;

namespace faltrix {

// The colour dialog with `title`, fully opened at `start`; the chosen colour, or nothing on
// cancel. With `customColors` the dialog offers those 16 and the user's changes go back into them.
std::optional<ColorRef> chooseColor(QWidget* parent, ColorRef start, const QString& title,
                                    std::array<ColorRef, 16>* customColors = nullptr);

class CColorButton;

// The group "Farbe" of a colour with an automatic value: "Automatisch" (control `autoId`) beside
// the colour button "Farbe wählen" (control `buttonId`, colour dialog `title`).
struct AutoColorGroup {
  QGroupBox* group;
  QCheckBox* automatic;
  CColorButton* button;
};
AutoColorGroup makeAutoColorGroup(QWidget* parent, int autoId, bool automatic, int buttonId,
                                  const QString& title, ColorRef user, ColorRef automaticColor);

class CColorButton : public QPushButton {
  Q_OBJECT
 public:
  CColorButton(QWidget* parent, const QString& caption, int controlId, const QString& title);

  void setColors(ColorRef user, ColorRef automatic);
  // Shows the automatic colour (and disables the button) or the user colour.
  void showAutomatic(bool automatic);
  ColorRef user() const { return user_; }
  // The colour dialog offers these 16 and keeps the user's changes to them.
  void setCustomColors(std::array<ColorRef, 16>* customColors) { customColors_ = customColors; }

 signals:
  // The user chose a colour in the colour dialog.
  void colorChosen();

 private:
  void choose();
  void paintSwatch();
  QString title_;
  ColorRef user_ = 0, automatic_ = 0;
  bool showingAutomatic_ = false;
  std::array<ColorRef, 16>* customColors_ = nullptr;
};

}  // namespace faltrix
