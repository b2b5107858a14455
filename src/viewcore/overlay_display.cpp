/*
 * Holds the dialog rules for the boundary and normals overlays. `boundaryChoiceFor` fills the
 * boundary dialog from the document, settings and display, and `applyBoundaryChoice` writes its OK
 * result back, marking the lists dirty when their inputs change. `NormalLengthField` keeps the
 * length text, the last accepted text and the user length in step through text edits, focus
 * changes and `setAuto`. `applyNormalsChoice` then copies the field's value into the settings.
 */
#include "viewcore/overlay_display.h"

#include "transform/number_text.h"

namespace faltrix {

void BoundaryDisplay::reset(ViewSettings& settings) {
  showBoundary = 0;
  showIsolatedBoundary = 0;
  allTransparent = 0;
  settings.boundaryEndPoints = 1;
  settings.isolatedEndPoints = 0;
}

Message noBoundarySegmentsMessage() {
  return {"Es sind keine freien Randsegmente vorhanden!  ", "Keine freien Randsegmente",
          MessageIcon::Exclamation, MessageButtons::Ok};
}

BoundaryChoice boundaryChoiceFor(const CFaltrixDoc& doc, const ViewSettings& settings,
                                 const BoundaryDisplay& display) {
  BoundaryChoice choice;
  // 64 bits: three times a count near the triangle capacity stays exact.
  choice.meshBoundaries =
      int64_t{doc.boundarySegmentCount} - 3 * int64_t{doc.isolatedTriangleCount} > 0;
  choice.isolatedBoundaries = doc.isolatedTriangleCount > 0;
  choice.meshEndPoints = settings.boundaryEndPoints != 0;
  choice.isolatedEndPoints = settings.isolatedEndPoints != 0;
  choice.allTransparent = display.allTransparent != 0;
  choice.colorsAuto = settings.boundaryColorsAuto != 0;
  choice.boundaryColor = settings.boundaryColor.user;
  choice.isolatedColor = settings.isolatedBoundaryColor.user;
  return choice;
}

void applyBoundaryChoice(const BoundaryChoice& choice, const CFaltrixDoc& doc,
                         ViewSettings& settings, BoundaryDisplay& display) {
  // Must be computed before the lines below overwrite these settings, since it compares the new
  // choice with the stored values.
  display.boundaryDirty = choice.meshEndPoints != (settings.boundaryEndPoints != 0) ||
                          choice.isolatedEndPoints != (settings.isolatedEndPoints != 0) ||
                          choice.colorsAuto != (settings.boundaryColorsAuto != 0);
  // Only the two presence flags of `present` are used, and they depend on the document alone.
  const BoundaryChoice present = boundaryChoiceFor(doc, settings, display);
  display.showBoundary = choice.meshBoundaries && present.meshBoundaries;
  display.showIsolatedBoundary = choice.isolatedBoundaries && present.isolatedBoundaries;
  settings.boundaryEndPoints = choice.meshEndPoints;
  settings.isolatedEndPoints = choice.isolatedEndPoints;
  // Reads the show flags just set, so transparency is switched off whenever neither kind ends up
  // shown.
  display.allTransparent =
      choice.allTransparent && (display.showBoundary || display.showIsolatedBoundary);
  settings.boundaryColorsAuto = choice.colorsAuto;
  settings.boundaryColor.setUser(choice.boundaryColor);
  settings.isolatedBoundaryColor.setUser(choice.isolatedColor);
}

namespace {

const char* const kDefaultLength = "10.0";

// `checkNumberText` works on a copy, so the caller gets both the code and the cleaned text while
// `text` stays as typed.
int codeOf(const std::string& text, std::string& cleaned) {
  cleaned = text;
  return checkNumberText(cleaned);
}

}  // namespace

NormalLengthField::NormalLengthField(bool lengthAuto, double userLength, double automaticLength)
    : lengthAuto(lengthAuto),
      userLength(userLength),
      automaticLength(automaticLength > 0.0 ? automaticLength : 10.0) {
  // The field starts with the automatic length when automatic mode is on or the user length is not
  // positive.
  text = formatNumberG(lengthAuto || userLength <= 0.0 ? this->automaticLength : userLength);
  lastAccepted = text;
}

bool NormalLengthField::textChanged() {
  std::string cleaned;
  const int code = codeOf(text, cleaned);
  // Rejected text reverts to lastAccepted. Codes other than the invalid and valid ones keep the
  // typed text without updating lastAccepted.
  if (code == kNumberInvalid || cleaned.starts_with('-')) {
    text = lastAccepted;
    return false;
  }
  if (code == kNumberValid) {
    lastAccepted = text;
    // In automatic mode a valid entry is accepted as text, but userLength keeps its value.
    if (!lengthAuto) userLength = numberTextValue(cleaned);
  }
  return true;
}

void NormalLengthField::focusGained() {
  std::string cleaned;
  // Empty text resets userLength even in automatic mode, before the usability check below.
  if (text.empty()) userLength = 10.0;
  if (codeOf(text, cleaned) > 0) text = kDefaultLength;
  lastAccepted = text;
}

void NormalLengthField::focusLost() {
  std::string cleaned;
  // Usable text (code ≤ 0) is replaced by its cleaned form; otherwise the text reverts to the last
  // accepted one. The value check then runs on the result.
  text = codeOf(text, cleaned) <= 0 ? cleaned : lastAccepted;
  if (value() <= 0.0) text = kDefaultLength;
}

void NormalLengthField::setAuto(bool on) {
  lengthAuto = on;
  // The chained assignment sets both strings. Switching off leaves the automatic value in the
  // field.
  if (on) text = lastAccepted = formatNumberG(automaticLength);
}

double NormalLengthField::value() const {
  std::string cleaned;
  codeOf(text, cleaned);
  return numberTextValue(cleaned);
}

void applyNormalsChoice(const NormalsChoice& choice, const NormalLengthField& length,
                        ViewSettings& settings, NormalsDisplay& display) {
  display.showNormals = choice.show;
  const double fieldLength = length.value();
  // This compares the field's value with the stored settings before they are overwritten; the
  // double comparison is exact.
  if (length.lengthAuto != (settings.normalLengthAuto != 0) || fieldLength != settings.normalLength)
    display.normalsDirty = true;
  settings.normalLengthAuto = length.lengthAuto;
  settings.normalLength = fieldLength;
  // userLength is stored whether or not automatic mode is on.
  settings.normalLengthUser = length.userLength;
  settings.normalsColorAuto = choice.colorAuto;
  settings.normalsColor.setUser(choice.color);
}

}  // namespace faltrix
