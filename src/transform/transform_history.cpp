/*
 * Keeps the undo stack of transformations in doc.transformHistory and undoes its newest entry.
 * pushTransform appends, dropping the oldest entry when full; undoTransform derives the inverse
 * entry from the newest one, checks it against the float range, applies it with the matching model
 * operation, and only then pops the entry. The texts name each kind for the undo dialog.
 */
#include "transform/transform_history.h"

#include <algorithm>

#include "transform/transform_model.h"
#include "transform/transform_range.h"

namespace faltrix {

namespace {
double inverseFactor(double factor) {
  // A factor of 0 has no inverse; 1 makes scaleModel leave that axis alone.
  return factor == 0.0 ? 1.0 : 1.0 / factor;
}
}  // namespace

void pushTransform(CFaltrixDoc& doc, int32_t kind, double p1, double p2, double p3) {
  TransformHistory& history = doc.transformHistory;
  if (history.count >= MaxTransformHistory) {
    // Full: entries 1..count−1 shift down one place, overwriting the oldest, so the new entry
    // lands in the last slot.
    std::move(history.entries.begin() + 1, history.entries.end(), history.entries.begin());
    history.count = MaxTransformHistory - 1;
  }
  history.entries[history.count++] = {kind, {p1, p2, p3}};
}

TransformEntry peekTransform(const CFaltrixDoc& doc) {
  const TransformHistory& history = doc.transformHistory;
  return history.count < 1 ? TransformEntry{} : history.entries[history.count - 1];
}

bool undoTransform(CFaltrixDoc& doc) {
  if (doc.transformHistory.count < 1) return false;
  const TransformEntry entry = peekTransform(doc);
  const auto& [p1, p2, p3] = entry.parameters;
  TransformEntry inverse{entry.kind, {}};
  // Scales invert by reciprocals, moves and placements by negated deltas, and rotations by the
  // negated angle; a mirror is its own inverse and needs no parameters.
  switch (entry.kind) {
    case kDimensionsKind:
    case kScaleKind:
      inverse.parameters = {inverseFactor(p1), inverseFactor(p2), inverseFactor(p3)};
      break;
    case kPlaceCornerKind:
    case kPlaceZAxisKind:
    case kPlaceCentreKind:
    case kMoveKind:
      inverse.parameters = {-p1, -p2, -p3};
      break;
    case kRotateXKind:
    case kRotateYKind:
    case kRotateZKind:
      inverse.parameters = {-p1, 0.0, 0.0};
      break;
    case kMirrorXYKind:
    case kMirrorXZKind:
    case kMirrorYZKind:
      break;
    default:
      return false;
  }
  // Rounding on the way there and back can take a coordinate at the edge of the range beyond it.
  if (leavesFloatRange(doc, inverse)) {
    reportOutOfRange(doc);
    return false;
  }
  const auto& [q1, q2, q3] = inverse.parameters;
  switch (entry.kind) {
    case kDimensionsKind:
    case kScaleKind:
      scaleModel(doc, q1, q2, q3);
      break;
    case kRotateXKind:
    case kRotateYKind:
    case kRotateZKind:
      // kind − kRotateXKind is 0, 1 or 2, matching Axis X, Y, Z; the mirror kinds map onto
      // MirrorPlane the same way.
      rotateModel(doc, static_cast<Axis>(entry.kind - kRotateXKind), static_cast<float>(q1));
      break;
    case kMirrorXYKind:
    case kMirrorXZKind:
    case kMirrorYZKind:
      mirrorModel(doc, static_cast<MirrorPlane>(entry.kind - kMirrorXYKind));
      break;
    default:
      // Only the four translation kinds reach here; unknown kinds already returned false.
      translateModel(doc, q1, q2, q3);
  }
  --doc.transformHistory.count;
  return true;
}

std::string undoQuestion(int32_t kind) {
  return kind == kNoTransform ? undoText(kind) : undoText(kind) + " rückgängig machen?";
}

std::string undoText(int32_t kind) {
  switch (kind) {
    case kDimensionsKind:
      return "Änderung der Abmessungen";
    case kScaleKind:
      return "Skalierung";
    case kPlaceCornerKind:
      return "Platzierung in Ecke +X/+Y/+Z";
    case kPlaceZAxisKind:
      return "Platzierung auf +Z-Achse";
    case kPlaceCentreKind:
      return "Mittige Platzierung auf Ursprung";
    case kMoveKind:
      return "Verschiebeung";
    case kRotateXKind:
      return "Rotation um X-Achse";
    case kRotateYKind:
      return "Rotation um Y-Achse";
    case kRotateZKind:
      return "Rotation um Z-Achse";
    case kMirrorXYKind:
      return "Spiegelung an X/Y-Ebene";
    case kMirrorXZKind:
      return "Spiegelung an X/Z-Ebene";
    case kMirrorYZKind:
      return "Spiegelung an Y/Z-Ebene";
    default:
      return "--- Keine Transformation! ---";
  }
}

}  // namespace faltrix
