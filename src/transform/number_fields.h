// The behaviour of the number fields of the transformation dialogs and of the tolerance field of
// the topology recomputation, as plain state and rules: the viewer forwards each keystroke and
// focus change, then writes the resulting texts into its widgets (with its own change signals
// blocked, so that its writes are not checked again). A rejected keystroke restores the last
// accepted text; the viewer then puts the caret one character left of where it was.
#pragma once

#include <array>
#include <string>

#include "transform/transform_model.h"

namespace faltrix {

struct NumberField {
  std::string text;          // what the field shows
  std::string lastAccepted;  // restored when a keystroke is rejected
  float value = 0.0f;        // kept by the dimensions, scale and rotate fields

  // Writes `v` with "%g" as the field's text, value and last accepted text.
  void show(float v);
};

// "Abmessungen setzen": targets start at the current extents, proportions kept.
struct DimensionsFields {
  explicit DimensionsFields(const std::array<float, 3>& extents);
  bool textChanged(int axis);  // refuses "-"; with proportions the other axes follow
  void focusLost(int axis);    // a target of 0 goes back to the current extent
  void setKeepProportions(bool on);
  std::array<float, 3> targets() const;

  std::array<float, 3> current;
  std::array<NumberField, 3> target;
  bool keepProportions = true;
};

// "Skalieren": factors start at 1, equal values on.
struct ScaleFields {
  ScaleFields();
  bool textChanged(int axis);  // refuses "-"; with equal values the other axes follow
  void focusLost(int axis);    // a factor of 0 becomes 1
  void setEqualValues(bool on);
  std::array<float, 3> factors() const;

  std::array<NumberField, 3> factor;
  bool equalValues = true;
};

// "Verschieben": no value per field; the deltas are read from the cleaned texts on OK.
struct MoveFields {
  MoveFields();
  bool textChanged(int axis);
  void focusGained(int axis);  // an empty or unusable field becomes "0.0"
  void focusLost(int axis);    // the cleaned text, or the last accepted one
  std::array<double, 3> deltas() const;

  std::array<NumberField, 3> delta;
};

// "Drehen": angle 90 about Z.
struct RotateFields {
  RotateFields();
  bool textChanged();
  void focusLost();  // rewritten from the stored angle

  NumberField angle;
  Axis axis = Axis::Z;
};

// A coordinate read on OK, such as the cut plane's place: any sign; leaving the field, or OK, puts
// back the last accepted text for one that is not a number yet.
struct CoordinateField {
  explicit CoordinateField(std::string text);
  bool textChanged();
  void focusLost();
  double value() const;

  NumberField field;
};

// The tolerance of "Neuberechnung der Topologie", opened with the text of the last tolerance.
struct ToleranceField {
  explicit ToleranceField(std::string text);  // an unusable text becomes "0.0"
  bool textChanged();                         // refuses "-"
  void focusGained();                         // an empty or unusable field becomes "0.0"
  void focusLost();  // the cleaned text or the last accepted one; never negative
  double value() const;

  NumberField field;
};

}  // namespace faltrix
