/*
 * The font dialog edits a copy of a GridFont. Face, weight and italic can change, while strike-out
 * and underline sit in a disabled group and come back unchanged from the starting font. Each
 * change redraws a 24-pixel sample through showSample. font() keeps the stored face name unless
 * the user picked another face.
 */
#include "dialogs/dlgfontex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "dialogs/dialog_buttons.h"
#include "viewcore/grid_settings.h"

namespace faltrix {
namespace {

QCheckBox* effect(QWidget* parent, const char* text, const char* name, bool checked) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

}  // namespace

CDlgFontEx::CDlgFontEx(QWidget* parent, const GridFont& font, const QString& title)
    : QDialog(parent), start_(font) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  face_ = new QFontComboBox(this);
  face_->setObjectName("face");
  face_->setFontFilters(QFontComboBox::ScalableFonts);
  // faceName is a fixed char array that may fill its whole length without a terminating zero;
  // strnlen limits the read to the array's size.
  const QString face = QString::fromLatin1(
      font.faceName.data(), int(strnlen(font.faceName.data(), font.faceName.size())));
  face_->setCurrentFont(QFont(face));
  face_->setEditText(face);  // the stored name, not the substitute of a face this machine lacks
  form->addRow("Schriftart:", face_);
  weight_ = new QComboBox(this);
  weight_->setObjectName("weight");
  for (int w = 100; w <= 900; w += 100) weight_->addItem(QString::fromUtf8(fontWeightWord(w)), w);
  // A weight between the hundreds is shown at the nearest one.
  weight_->setCurrentIndex(std::clamp((font.weight + 50) / 100, 1, 9) - 1);
  form->addRow("Schriftschnitt:", weight_);
  italic_ = effect(this, "Schräg", "italic", font.italic);
  form->addRow("", italic_);
  layout->addLayout(form);

  auto* effects = new QGroupBox("Effekte", this);
  effects->setObjectName("effects");
  auto* effectRows = new QVBoxLayout(effects);
  effectRows->addWidget(effect(effects, "Durchgestrichen", "strikeOut", font.strikeOut));
  effectRows->addWidget(effect(effects, "Unterstrichen", "underline", font.underline));
  // The check boxes are not kept as members, so these effects cannot be changed here.
  effects->setEnabled(false);
  layout->addWidget(effects);

  auto* sampleGroup = new QGroupBox("Beispiel", this);
  auto* sampleRow = new QVBoxLayout(sampleGroup);
  sample_ = new QLabel("AaBbYyZz 0123456789", sampleGroup);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumHeight(48);
  sampleRow->addWidget(sample_);
  layout->addWidget(sampleGroup);
  layout->addWidget(okCancelButtons(this));

  // Connected after setCurrentFont, so the initial face does not count as chosen.
  connect(face_, &QFontComboBox::currentFontChanged, this, [this] {
    faceChosen_ = true;
    showSample();
  });
  connect(weight_, &QComboBox::currentIndexChanged, this, &CDlgFontEx::showSample);
  connect(italic_, &QCheckBox::toggled, this, &CDlgFontEx::showSample);
  showSample();
}

GridFont CDlgFontEx::font() const {
  GridFont f = start_;
  // Unless the user picks a face, the stored one stays: the combo may show a substitute for a
  // face this machine lacks.
  if (faceChosen_) {
    const QByteArray face = face_->currentFont().family().toLatin1();
    // The array is zero-filled and at most size - 1 bytes are copied, so the name stays
    // zero-terminated; a longer family name is cut off.
    f.faceName.fill('\0');
    std::memcpy(f.faceName.data(), face.constData(),
                std::min<std::size_t>(std::size_t(face.size()), f.faceName.size() - 1));
  }
  f.weight = weight_->currentData().toInt();
  f.italic = italic_->isChecked();
  return f;
}

void CDlgFontEx::showSample() {
  QFont shown = face_->currentFont();
  shown.setPixelSize(24);
  shown.setWeight(static_cast<QFont::Weight>(weight_->currentData().toInt()));
  shown.setItalic(italic_->isChecked());
  // Underline and strike-out come from the start font, matching what font() returns.
  shown.setUnderline(start_.underline);
  shown.setStrikeOut(start_.strikeOut);
  sample_->setFont(shown);
}

}  // namespace faltrix
