/*
 * Shows the graphics defaults dialog over a private copy of ViewSettings. The constructor builds
 * the groups and size lists, then showValues copies values_ into the controls. resetAll overwrites
 * a fixed set of fields in values_ and shows them again, and values() writes the controls back
 * into values_ and returns it. Fields the dialog has no control for pass through values_
 * untouched. objectColorChanged_ records whether the object colour was picked or reset, which
 * decides the "(inaktiv)" suffix on that button.
 */
#include "dialogs/dlggrafikstandard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/colorbutton.h"
#include "dialogs/dialog_buttons.h"

namespace faltrix {
namespace {

// The object name is "ctl" plus the id, e.g. 1007 becomes "ctl1007".
template <typename Widget>
Widget* control(QWidget* parent, const char* text, int controlId) {
  auto* widget = new Widget(QString::fromUtf8(text), parent);
  widget->setObjectName(QString("ctl%1").arg(controlId));
  return widget;
}

// A group of radio buttons in a row, ids from `firstId` on (or as listed).
QGroupBox* radioGroup(QWidget* parent, const char* title, std::initializer_list<const char*> texts,
                      std::initializer_list<int> ids, QRadioButton** buttons) {
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QHBoxLayout(group);
  // Texts and ids are walked in step; ids must have at least as many entries as texts, and buttons
  // room for all of them, since neither is checked.
  auto id = ids.begin();
  int i = 0;
  for (const char* text : texts) {
    buttons[i] = control<QRadioButton>(group, text, *id++);
    layout->addWidget(buttons[i++]);
  }
  return group;
}

// Entries are the numbers 1 to entries in the given format, so entry index i stands for size i+1;
// with "%2d" the point sizes are padded to two characters.
QComboBox* sizeList(QWidget* parent, int controlId, int entries, const char* format) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString("ctl%1").arg(controlId));
  for (int i = 1; i <= entries; ++i) list->addItem(QString::asprintf(format, i));
  return list;
}

// The entry of a size, or the first entry for a size outside the list.
int entryOf(const QComboBox* list, int32_t size) {
  // Example with 8 entries: size 5 gives entry 4, while sizes 0 or 9 give entry 0, i.e. size 1.
  return size >= 1 && size <= list->count() ? size - 1 : 0;
}

// Returns the first checked button's index, or 0 when none is checked.
int checkedIndex(QRadioButton* const* buttons, int count) {
  for (int i = 0; i < count; ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

}  // namespace

int CDlgGrafikStandard::pointSizeEntries(int largestReported) {
  // Example: 1 reported gives 8 entries, 10 gives 10, and 30 is capped at 24.
  return largestReported < 2 ? 8 : std::min(largestReported, 24);
}

int CDlgGrafikStandard::lineWidthEntries(int largestReported) {
  // Example: 5 reported gives 5 entries, while 1 or 12 give 8.
  return largestReported < 2 || largestReported > 8 ? 8 : largestReported;
}

CDlgGrafikStandard::CDlgGrafikStandard(QWidget* parent, const ViewSettings& settings,
                                       int largestPointSize, int largestLineWidth)
    : QDialog(parent), values_(settings) {
  setWindowTitle("Grafik Standards");
  auto* layout = new QVBoxLayout(this);

  auto* quality = new QGroupBox("Darstellung", this);
  auto* qualityLayout = new QVBoxLayout(quality);
  smoothing_ = control<QCheckBox>(quality, "Polygonglättung", 1007);
  shading_ = control<QCheckBox>(quality, "Farbschattierung", 1009);
  colorSmoothing_ = control<QCheckBox>(quality, "Farbglättung", 1008);
  transparency_ = control<QCheckBox>(quality, "Transparenz", 1174);
  for (QWidget* w : {smoothing_, shading_, colorSmoothing_, transparency_})
    qualityLayout->addWidget(w);
  layout->addWidget(quality);

  layout->addWidget(radioGroup(this, "Achsensystem", {"Pfeile", "Volllinie", "Strichliert"},
                               {1010, 1011, 1012}, axisStyle_));
  auto* axisColors =
      radioGroup(this, "Farben Achsensystem", {"Bunt", "Weiß"}, {1013, 1014}, axisColor_);
  brightColors_ = control<QCheckBox>(axisColors, "Helle Farben", 1019);
  axisColors->layout()->addWidget(brightColors_);
  layout->addWidget(axisColors);

  auto* sizes = new QGroupBox("Stärken", this);
  auto* sizesLayout = new QFormLayout(sizes);
  // Lines and edges share one entry count.
  const int lineEntries = lineWidthEntries(largestLineWidth);
  lines_ = sizeList(sizes, 1015, lineEntries, "%d");
  edges_ = sizeList(sizes, 1018, lineEntries, "%d");
  points_ = sizeList(sizes, 1016, pointSizeEntries(largestPointSize), "%2d");
  sizesLayout->addRow("Linien", lines_);
  sizesLayout->addRow(QString::fromUtf8("Ränder"), edges_);
  sizesLayout->addRow("Punkte", points_);
  layout->addWidget(sizes);

  auto* colors = new QGroupBox("Farben", this);
  auto* colorsLayout = new QHBoxLayout(colors);
  object_ = new CColorButton(colors, "Objekte", 1061, "Standardfarbe der Objekte");
  background_ = new CColorButton(colors, "Hintergrund", 1062, "Farbe des Hintergrundes");
  // The button gets a pointer into values_, the dialog's own copy, which lives as long as the
  // dialog.
  background_->setCustomColors(&values_.customColors);
  highlight_ = new CColorButton(colors, "Hervorhebung", 1063, "Farbe selektierter Objekte");
  for (QWidget* w : {object_, background_, highlight_}) colorsLayout->addWidget(w);
  layout->addWidget(colors);

  layout->addWidget(radioGroup(this, "Rückseiten", {"Abgedunkelt", "Normal", "Erhellt"},
                               {1071, 1072, 1073}, backface_));
  // The light: from above left of the eye (faces of a box differ), or along the line of sight.
  layout->addWidget(
      radioGroup(this, "Licht", {"Von links oben", "Aus Blickrichtung"}, {1200, 1201}, light_));

  auto* reset = control<QPushButton>(this, "Alle Einstellungen zurücksetzen", 1075);
  layout->addWidget(reset);
  layout->addWidget(okCancelButtons(this));

  connect(shading_, &QCheckBox::toggled, this, &CDlgGrafikStandard::updateEnabling);
  // Only the first axis-colour button is watched: switching to "Weiß" unchecks it in the exclusive
  // group, which emits toggled as well.
  connect(axisColor_[0], &QRadioButton::toggled, this, &CDlgGrafikStandard::updateEnabling);
  // Picking an object colour marks it as changed and drops the "(inaktiv)" suffix that showValues
  // may have set.
  connect(object_, &CColorButton::colorChosen, this, [this] {
    objectColorChanged_ = true;
    object_->setText("Objekte");
  });
  connect(reset, &QPushButton::clicked, this, &CDlgGrafikStandard::resetAll);
  // Runs after the connections and ends in updateEnabling anyway, so the enabling always matches
  // the shown values.
  showValues();
}

void CDlgGrafikStandard::showValues() {
  const ViewSettings& s = values_;
  smoothing_->setChecked(s.polygonSmoothing != 0);
  shading_->setChecked(s.colorShading != 0);
  colorSmoothing_->setChecked(s.colorSmoothing != 0);
  transparency_->setChecked(s.transparency != 0);
  // Values outside 0 to 2 select the first button; axisColorMode selects "Weiß" only for 1.
  axisStyle_[s.axisStyle >= 0 && s.axisStyle <= 2 ? s.axisStyle : 0]->setChecked(true);
  axisColor_[s.axisColorMode == 1 ? 1 : 0]->setChecked(true);
  brightColors_->setChecked(s.brightColors != 0);
  lines_->setCurrentIndex(entryOf(lines_, s.lineWidth));
  edges_->setCurrentIndex(entryOf(edges_, s.edgeWidth));
  points_->setCurrentIndex(entryOf(points_, s.pointSize));
  // Both colours of each button are set to the current setting.
  object_->setColors(s.objectColor, s.objectColor);
  background_->setColors(s.backgroundColor, s.backgroundColor);
  highlight_->setColors(s.highlightColor, s.highlightColor);
  // With a material active, the object colour is labelled inactive until a colour is chosen or the
  // dialog is reset.
  object_->setText(s.materialActive && !objectColorChanged_ ? "Objekte (inaktiv)" : "Objekte");
  backface_[s.backfaceShading >= 0 && s.backfaceShading <= 2 ? s.backfaceShading : 0]->setChecked(
      true);
  // headlight true selects "Aus Blickrichtung".
  light_[s.headlight ? 1 : 0]->setChecked(true);
  updateEnabling();
}

void CDlgGrafikStandard::updateEnabling() {
  // Colour smoothing is only offered with shading on, and bright colours only with "Bunt".
  colorSmoothing_->setEnabled(shading_->isChecked());
  brightColors_->setEnabled(axisColor_[0]->isChecked());
}

void CDlgGrafikStandard::resetAll() {
  // A default-constructed ViewSettings supplies the colours and the light; the other listed fields
  // get fixed values here, and fields not listed, such as customColors, keep their current values.
  const ViewSettings defaults;
  ViewSettings& s = values_;
  s.polygonSmoothing = 0;
  s.colorShading = 1;
  s.colorSmoothing = 1;
  s.axisStyle = 0;
  s.axisColorMode = 0;
  s.brightColors = 0;
  s.transparency = 0;
  s.backfaceShading = 0;
  s.lineWidth = s.edgeWidth = 1;
  s.pointSize = 5;
  s.backgroundColor = defaults.backgroundColor;
  s.objectColor = defaults.objectColor;
  s.highlightColor = defaults.highlightColor;
  s.headlight = defaults.headlight;
  // Set so the object button loses "(inaktiv)" and the caller sees the object colour as changed.
  objectColorChanged_ = true;
  showValues();
}

// Not const: it overwrites values_ with the controls' state and returns it, so the reference stays
// valid as long as the dialog does.
const ViewSettings& CDlgGrafikStandard::values() {
  ViewSettings& s = values_;
  // The booleans become 0 or 1 in the int fields.
  s.polygonSmoothing = smoothing_->isChecked();
  s.colorShading = shading_->isChecked();
  s.colorSmoothing = colorSmoothing_->isChecked();
  s.transparency = transparency_->isChecked();
  s.axisStyle = checkedIndex(axisStyle_, 3);
  s.axisColorMode = checkedIndex(axisColor_, 2);
  s.brightColors = brightColors_->isChecked();
  // Entry index plus one is the size, the inverse of entryOf: entry 4 stores 5.
  s.lineWidth = lines_->currentIndex() + 1;
  s.edgeWidth = edges_->currentIndex() + 1;
  s.pointSize = points_->currentIndex() + 1;
  s.objectColor = object_->user();
  s.backgroundColor = background_->user();
  s.highlightColor = highlight_->user();
  s.backfaceShading = checkedIndex(backface_, 3);
  // Index 1, "Aus Blickrichtung", turns the headlight on.
  s.headlight = checkedIndex(light_, 2);
  return s;
}

}  // namespace faltrix
