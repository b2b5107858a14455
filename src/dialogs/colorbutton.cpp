/*
 * A colour button keeps a user colour and an automatic colour, and paints whichever one
 * showAutomatic selects as a style-sheet swatch. A click runs chooseColor starting from the user
 * colour. Only OK replaces the user colour, repaints the swatch and emits colorChosen.
 * makeAutoColorGroup places the check box and the button side by side in one group but does not
 * connect them, so the caller must wire the check box to showAutomatic and to the button's enabled
 * state.
 */
#include "dialogs/colorbutton.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {

CColorButton::CColorButton(QWidget* parent, const QString& caption, int controlId,
                           const QString& title)
    : QPushButton(caption, parent), title_(title) {
  // Named ctl<controlId>, like the other dialog controls, so that tests can find it.
  setObjectName(QString("ctl%1").arg(controlId));
  connect(this, &QPushButton::clicked, this, &CColorButton::choose);
}

AutoColorGroup makeAutoColorGroup(QWidget* parent, int autoId, bool automatic, int buttonId,
                                  const QString& title, ColorRef user, ColorRef automaticColor) {
  auto* group = new QGroupBox("Farbe", parent);
  auto* row = new QHBoxLayout(group);
  QCheckBox* box = controlCheckBox(group, "Automatisch", autoId, automatic);
  auto* button = new CColorButton(group, QString::fromUtf8("Farbe wählen"), buttonId, title);
  button->setColors(user, automaticColor);
  row->addWidget(box);
  row->addWidget(button);
  return {group, box, button};
}

void CColorButton::setColors(ColorRef user, ColorRef automatic) {
  user_ = user;
  automatic_ = automatic;
  paintSwatch();
}

// Only records which colour to show and repaints; enabling or disabling the button is left to the
// caller.
void CColorButton::showAutomatic(bool automatic) {
  showingAutomatic_ = automatic;
  paintSwatch();
}

std::optional<ColorRef> chooseColor(QWidget* parent, ColorRef start, const QString& title,
                                    std::array<ColorRef, 16>* customColors) {
  const auto toQColor = [](ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); };
  const auto fromQColor = [](const QColor& c) { return makeColor(c.red(), c.green(), c.blue()); };
  if (customColors)
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor((*customColors)[i]));
  QColorDialog dialog(toQColor(start), parent);
  dialog.setWindowTitle(title);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Copied back even when the dialog is cancelled, so custom colours edited before a cancel are
  // kept.
  if (customColors)
    for (int i = 0; i < 16; ++i) (*customColors)[i] = fromQColor(QColorDialog::customColor(i));
  if (!accepted) return std::nullopt;
  return fromQColor(dialog.selectedColor());
}

void CColorButton::choose() {
  const std::optional<ColorRef> chosen = chooseColor(this, user_, title_, customColors_);
  if (!chosen) return;
  user_ = *chosen;
  paintSwatch();
  emit colorChosen();
}

void CColorButton::paintSwatch() {
  // Example: rgb(200, 150, 100) sums to 450 and counts as dark, so the caption is white. The faded
  // lambda moves each channel 70 % of the way towards 0xf0 (240), which turns 0 into 168 and 255
  // into 244.
  const ColorRef c = showingAutomatic_ ? automatic_ : user_;
  // Light swatches get black text, dark ones white.
  const bool dark = redOf(c) + greenOf(c) + blueOf(c) <= 450;
  // A disabled button shows its swatch faded towards light grey, under dark grey text that stays
  // readable on any faded colour, and a flat dashed frame, so that it does not look clickable.
  const auto faded = [](int channel) { return (3 * channel + 7 * 0xf0) / 10; };
  setStyleSheet(QString("QPushButton { background-color: rgb(%1, %2, %3); color: %4;"
                        " border: 2px outset #a0a0a0; padding: 4px 10px; }"
                        " QPushButton:pressed { border-style: inset; }"
                        " QPushButton:disabled { background-color: rgb(%5, %6, %7);"
                        " color: #303030; border: 1px dashed #808080; }")
                    .arg(redOf(c))
                    .arg(greenOf(c))
                    .arg(blueOf(c))
                    .arg(dark ? "white" : "black")
                    .arg(faded(redOf(c)))
                    .arg(faded(greenOf(c)))
                    .arg(faded(blueOf(c))));
}

}  // namespace faltrix
