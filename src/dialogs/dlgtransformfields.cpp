/*
 * Builds the four number-field transformation dialogs. Each binds its CNumberEdits to the matching
 * field of its fields object, so every keystroke goes through that object's textChanged rule.
 * After accepted keystrokes, focus changes and checkbox toggles, the dialog redraws every field
 * from the object, because one field's rule may rewrite the others. The dialogs compute no values
 * themselves; the header's accessors read the fields object.
 */
#include "dialogs/dlgtransformfields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/numberedit.h"
#include "dialogs/transformdialog.h"
#include "transform/number_text.h"

namespace faltrix {
namespace {

// These serve both as label text and as object-name suffixes.
constexpr const char* AxisNames[3] = {"X", "Y", "Z"};

// A grid row per axis: its label, then `edits` (named "<prefix>X" …) in column `column`.
std::array<CNumberEdit*, 3> addAxisRows(QDialog* dialog, QGridLayout* grid, const char* prefix,
                                        const char* labelFormat, int firstRow, int column) {
  // Each axis takes row firstRow + axis, with its label in column 0. For example, prefix "soll"
  // with firstRow 1 gives sollX, sollY and sollZ in rows 1 to 3.
  std::array<CNumberEdit*, 3> edits{};
  for (int axis = 0; axis < 3; ++axis) {
    grid->addWidget(new QLabel(QString(labelFormat).arg(AxisNames[axis]), dialog), firstRow + axis,
                    0);
    const QByteArray name = QByteArray(prefix) + AxisNames[axis];
    edits[axis] = new CNumberEdit(dialog, name.constData());
    grid->addWidget(edits[axis], firstRow + axis, column);
  }
  return edits;
}

}  // namespace

CDlgTransformDimensions::CDlgTransformDimensions(QWidget* parent,
                                                 const std::array<float, 3>& extents)
    : QDialog(parent), fields_(extents) {
  nameTransformDialog(this, DialogId, "Abmessungen setzen");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Ist", this), 0, 1);
  grid->addWidget(new QLabel("Soll", this), 0, 2);
  // Row 0 holds the "Ist"/"Soll" headings, so the axis rows start at 1 and the targets sit in
  // column 2, beside the current values in column 1.
  edits_ = addAxisRows(this, grid, "soll", "%1 :", 1, 2);
  for (int axis = 0; axis < 3; ++axis) {
    auto* current = new QLabel(QString::fromStdString(formatNumberG(extents[axis])), this);
    current->setObjectName(QString("ist") + AxisNames[axis]);
    grid->addWidget(current, 1 + axis, 1);
    // The field reference handed to bind stays valid for as long as the edit does, since fields_
    // is a member of the dialog that owns the edit.
    edits_[axis]->bind(
        fields_.target[axis], [this, axis] { return fields_.textChanged(axis); },
        [this] { showFields(); });
    // Leaving a field lets fields_ settle it, and possibly the other axes under kept proportions,
    // so all three are shown again.
    connect(edits_[axis], &CNumberEdit::focusLost, this, [this, axis] {
      fields_.focusLost(axis);
      showFields();
    });
  }
  layout->addLayout(grid);
  keepProportions_ = new QCheckBox("Proportionen beibehalten", this);
  keepProportions_->setObjectName("keepProportions");
  // The checkbox starts from the state held in fields_, so the two cannot disagree.
  keepProportions_->setChecked(fields_.keepProportions);
  connect(keepProportions_, &QCheckBox::toggled, this, [this](bool on) {
    fields_.setKeepProportions(on);
    showFields();
  });
  layout->addWidget(keepProportions_);
  addOkCancel(this, layout);
  // Called last so that the opening texts appear once all edits exist.
  showFields();
}

void CDlgTransformDimensions::showFields() {
  // showText skips any field whose text is unchanged, so the caret in the field being typed in
  // stays put.
  for (int axis = 0; axis < 3; ++axis) edits_[axis]->showText(fields_.target[axis].text);
}

CDlgTransformScale::CDlgTransformScale(QWidget* parent) : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Skalieren");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // There is no heading row here, so the factors fill rows 0 to 2 in column 1.
  edits_ = addAxisRows(this, grid, "factor", "%1 :", 0, 1);
  for (int axis = 0; axis < 3; ++axis) {
    edits_[axis]->bind(
        fields_.factor[axis], [this, axis] { return fields_.textChanged(axis); },
        [this] { showFields(); });
    connect(edits_[axis], &CNumberEdit::focusLost, this, [this, axis] {
      fields_.focusLost(axis);
      showFields();
    });
  }
  layout->addLayout(grid);
  equalValues_ = new QCheckBox("Gleiche Werte", this);
  equalValues_->setObjectName("equalValues");
  equalValues_->setChecked(fields_.equalValues);
  connect(equalValues_, &QCheckBox::toggled, this, [this](bool on) {
    fields_.setEqualValues(on);
    showFields();
  });
  layout->addWidget(equalValues_);
  addOkCancel(this, layout);
  showFields();
}

void CDlgTransformScale::showFields() {
  for (int axis = 0; axis < 3; ++axis) edits_[axis]->showText(fields_.factor[axis].text);
}

CDlgTransformMove::CDlgTransformMove(QWidget* parent) : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Verschieben");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  edits_ = addAxisRows(this, grid, "delta", "Delta %1 :", 0, 1);
  for (int axis = 0; axis < 3; ++axis) {
    edits_[axis]->bind(
        fields_.delta[axis], [this, axis] { return fields_.textChanged(axis); },
        [this] { showFields(); });
    // Among these dialogs, only the move dialog also forwards focus gains to its fields object.
    connect(edits_[axis], &CNumberEdit::focusGained, this, [this, axis] {
      fields_.focusGained(axis);
      showFields();
    });
    connect(edits_[axis], &CNumberEdit::focusLost, this, [this, axis] {
      fields_.focusLost(axis);
      showFields();
    });
  }
  layout->addLayout(grid);
  addOkCancel(this, layout);
  showFields();
}

void CDlgTransformMove::showFields() {
  for (int axis = 0; axis < 3; ++axis) edits_[axis]->showText(fields_.delta[axis].text);
}

CDlgTransformRotate::CDlgTransformRotate(QWidget* parent) : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Drehen");
  auto* layout = new QVBoxLayout(this);
  // The preselected radio button comes from the axis stored in fields_.
  axes_ = addOptions(this, layout, {"X - Achse", "Y - Achse", "Z - Achse"},
                     static_cast<int>(fields_.axis));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Winkel :", this));
  edit_ = new CNumberEdit(this, "angle");
  edit_->showText(fields_.angle.text);
  edit_->bind(
      fields_.angle, [this] { return fields_.textChanged(); }, [] {});
  connect(edit_, &CNumberEdit::focusLost, this, [this] {
    fields_.focusLost();
    edit_->showText(fields_.angle.text);
  });
  row->addWidget(edit_);
  layout->addLayout(row);
  addOkCancel(this, layout);
}

Axis CDlgTransformRotate::axis() const {
  const int chosen = chosenOption(axes_);
  // When no button is checked, the axis held in fields_ is returned.
  return chosen < 0 ? fields_.axis : static_cast<Axis>(chosen);
}

}  // namespace faltrix
