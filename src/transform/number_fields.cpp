#include "transform/number_fields.h"

#include <utility>

#include "transform/number_text.h"

namespace faltrix {

namespace {

enum class Sign { Allowed, Refused };

// The keystroke rule shared by all fields: code 2 is refused, and "-" at the start where the
// family has no negative values. Returns the code of an accepted text, or -2 after reverting.
constexpr int kRejected = -2;
int checkKeystroke(NumberField& field, Sign sign, std::string& cleaned) {
  cleaned = field.text;
  const int code = checkNumberText(cleaned);
  if (code == kNumberInvalid || (sign == Sign::Refused && cleaned.starts_with('-'))) {
    field.text = field.lastAccepted;
    return kRejected;
  }
  return code;
}

// Keystroke of a field that keeps its value.
bool takeValue(NumberField& field, Sign sign) {
  std::string cleaned;
  if (checkKeystroke(field, sign, cleaned) == kRejected) return false;
  field.value = static_cast<float>(numberTextValue(cleaned));
  field.lastAccepted = field.text;
  return true;
}

// Keystroke of a field that is read on OK only: a text is remembered once it is complete.
bool takeCompleteText(NumberField& field, Sign sign) {
  std::string cleaned;
  const int code = checkKeystroke(field, sign, cleaned);
  if (code == kRejected) return false;
  if (code == kNumberValid) field.lastAccepted = field.text;
  return true;
}

void resetUnusable(NumberField& field) {
  std::string cleaned = field.text;
  if (checkNumberText(cleaned) > 0) field.text = "0.0";
  field.lastAccepted = field.text;
}

void cleanOrRestore(NumberField& field) {
  std::string cleaned = field.text;
  field.text = checkNumberText(cleaned) <= 0 ? cleaned : field.lastAccepted;
}

// The value a field stands for, read from its cleaned text, so that a decimal comma still typed
// when OK is pressed counts as a point.
double cleanedValue(const std::string& text) {
  std::string cleaned = text;
  checkNumberText(cleaned);
  return numberTextValue(cleaned);
}

NumberField fieldShowing(float v) {
  NumberField field;
  field.show(v);
  return field;
}

}  // namespace

void NumberField::show(float v) {
  value = v;
  text = formatNumberG(v);
  lastAccepted = text;
}

DimensionsFields::DimensionsFields(const std::array<float, 3>& extents)
    : current(extents),
      target{fieldShowing(extents[0]), fieldShowing(extents[1]), fieldShowing(extents[2])} {}

bool DimensionsFields::textChanged(int axis) {
  if (!takeValue(target[axis], Sign::Refused)) return false;
  // Without a current extent there is no ratio; the other fields stay as they are.
  if (keepProportions && current[axis] != 0.0f) {
    const float ratio = target[axis].value / current[axis];
    for (int other = 0; other < 3; ++other) {
      if (other != axis) target[other].show(current[other] * ratio);
    }
  }
  return true;
}

void DimensionsFields::focusLost(int axis) {
  if (target[axis].value != 0.0f) return;
  for (int a = 0; a < 3; ++a) {
    if (a == axis || keepProportions) target[a].show(current[a]);
  }
}

void DimensionsFields::setKeepProportions(bool on) {
  keepProportions = on;
  if (on) {
    for (int a = 0; a < 3; ++a) target[a].show(current[a]);
  }
}

std::array<float, 3> DimensionsFields::targets() const {
  return {target[0].value, target[1].value, target[2].value};
}

ScaleFields::ScaleFields() : factor{fieldShowing(1.0f), fieldShowing(1.0f), fieldShowing(1.0f)} {}

bool ScaleFields::textChanged(int axis) {
  if (!takeValue(factor[axis], Sign::Refused)) return false;
  if (equalValues) {
    for (int other = 0; other < 3; ++other) {
      if (other != axis) factor[other].show(factor[axis].value);
    }
  }
  return true;
}

void ScaleFields::focusLost(int axis) {
  if (factor[axis].value != 0.0f) return;
  for (int a = 0; a < 3; ++a) {
    if (a == axis || equalValues) factor[a].show(1.0f);
  }
}

void ScaleFields::setEqualValues(bool on) {
  equalValues = on;
  if (on) {
    for (NumberField& f : factor) f.show(1.0f);
  }
}

std::array<float, 3> ScaleFields::factors() const {
  return {factor[0].value, factor[1].value, factor[2].value};
}

MoveFields::MoveFields() : delta{fieldShowing(0.0f), fieldShowing(0.0f), fieldShowing(0.0f)} {}

bool MoveFields::textChanged(int axis) {
  return takeCompleteText(delta[axis], Sign::Allowed);
}

void MoveFields::focusGained(int axis) {
  resetUnusable(delta[axis]);
}

void MoveFields::focusLost(int axis) {
  cleanOrRestore(delta[axis]);
}

std::array<double, 3> MoveFields::deltas() const {
  return {cleanedValue(delta[0].text), cleanedValue(delta[1].text), cleanedValue(delta[2].text)};
}

RotateFields::RotateFields() : angle(fieldShowing(90.0f)) {}

bool RotateFields::textChanged() {
  return takeValue(angle, Sign::Allowed);
}

void RotateFields::focusLost() {
  angle.text = formatNumberG(angle.value);
}

CoordinateField::CoordinateField(std::string text) {
  field.text = field.lastAccepted = std::move(text);
}

bool CoordinateField::textChanged() {
  return takeCompleteText(field, Sign::Allowed);
}

void CoordinateField::focusLost() {
  cleanOrRestore(field);
}

double CoordinateField::value() const {
  return cleanedValue(field.text);
}

ToleranceField::ToleranceField(std::string text) {
  field.text = std::move(text);
  resetUnusable(field);
}

bool ToleranceField::textChanged() {
  return takeCompleteText(field, Sign::Refused);
}

void ToleranceField::focusGained() {
  resetUnusable(field);
}

void ToleranceField::focusLost() {
  cleanOrRestore(field);
  if (value() < 0.0) field.text = "0.0";
}

double ToleranceField::value() const {
  return cleanedValue(field.text);
}

}  // namespace faltrix
