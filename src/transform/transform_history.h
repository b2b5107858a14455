// The transformation history: up to 100 entries, oldest first, each undone by its inverse.
#pragma once

#include <cstdint>
#include <string>

#include "model/modelstore.h"

namespace faltrix {

enum TransformKind : int32_t {
  kNoTransform = 0,
  kDimensionsKind = 1,   // scale factors X, Y, Z
  kScaleKind = 2,        // scale factors X, Y, Z
  kPlaceCornerKind = 3,  // translation X, Y, Z
  kPlaceZAxisKind = 4,
  kPlaceCentreKind = 5,
  kMoveKind = 6,
  kRotateXKind = 7,  // angle in degrees, 0, 0
  kRotateYKind = 8,
  kRotateZKind = 9,
  kMirrorXYKind = 10,  // 0, 0, 0
  kMirrorXZKind = 11,
  kMirrorYZKind = 12,
};

// Appends an entry; with 100 entries the oldest is dropped first.
void pushTransform(CFaltrixDoc& doc, int32_t kind, double p1, double p2, double p3);

// The newest entry; kind 0 when the history is empty.
TransformEntry peekTransform(const CFaltrixDoc& doc);

// Applies the inverse of the newest entry and removes it. A scale factor of 0 is undone as 1.
// False when the history is empty, the kind is unknown, or the inverse would leave the float
// range (reported; transform_range.h): the entry then stays.
bool undoTransform(CFaltrixDoc& doc);

// What the undo dialog shows for a kind, "--- Keine Transformation! ---" for kind 0.
std::string undoText(int32_t kind);
// The undo dialog's question for a kind ("Skalierung rückgängig machen?"); for kind 0 the text
// that nothing can be undone.
std::string undoQuestion(int32_t kind);

}  // namespace faltrix
