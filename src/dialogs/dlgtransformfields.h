// The transformation dialogs with number fields: "Abmessungen setzen", "Skalieren", "Verschieben"
// and "Drehen". Each keeps its fields' state and rules in the core's field classes; the dialog
// only forwards keystrokes and focus changes and shows the resulting texts.
#pragma once

#include <QDialog>
#include <array>

#include "transform/number_fields.h"

class QCheckBox;
class QGridLayout;
class QRadioButton;

namespace faltrix {

class CNumberEdit;

// Dialog 158: current extents ("Ist") and targets ("Soll"), "Proportionen beibehalten" on.
class CDlgTransformDimensions : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 158;
  CDlgTransformDimensions(QWidget* parent, const std::array<float, 3>& extents);
  std::array<float, 3> targets() const { return fields_.targets(); }

 private:
  void showFields();
  DimensionsFields fields_;
  std::array<CNumberEdit*, 3> edits_;
  QCheckBox* keepProportions_;
};

// Dialog 160: factors per axis, starting at 1, "Gleiche Werte" on.
class CDlgTransformScale : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 160;
  explicit CDlgTransformScale(QWidget* parent);
  std::array<float, 3> factors() const { return fields_.factors(); }

 private:
  void showFields();
  ScaleFields fields_;
  std::array<CNumberEdit*, 3> edits_;
  QCheckBox* equalValues_;
};

// Dialog 159: "Delta X :", "Delta Y :", "Delta Z :", read on OK.
class CDlgTransformMove : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 159;
  explicit CDlgTransformMove(QWidget* parent);
  std::array<double, 3> deltas() const { return fields_.deltas(); }

 private:
  void showFields();
  MoveFields fields_;
  std::array<CNumberEdit*, 3> edits_;
};

// Dialog 162: the axis ("Z - Achse" preselected) and "Winkel :" (90).
class CDlgTransformRotate : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 162;
  explicit CDlgTransformRotate(QWidget* parent);
  Axis axis() const;
  float angle() const { return fields_.angle.value; }

 private:
  RotateFields fields_;
  CNumberEdit* edit_;
  std::array<QRadioButton*, 3> axes_;
};

}  // namespace faltrix
