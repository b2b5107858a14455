// The range check of the transformation commands and the undo: a step whose result would leave
// the float range (a coordinate of ±infinity, which every later sort, measure and file would carry
// on) is refused before the model changes.
#pragma once

#include "model/modelstore.h"

namespace faltrix {

// Whether applying `step` (a kind of the history with the parameters the transformation takes:
// factors, deltas or an angle) would turn a coordinate of the model or of its baseline copy into
// infinity. Scaling, moving and rotating map a box onto the box of their results, so the corners
// of the two bounding boxes decide, in the transformations' own arithmetic. Mirroring and unknown
// kinds never leave the range.
bool leavesFloatRange(const CFaltrixDoc& doc, const TransformEntry& step);

// Reports the refusal through doc.reporter: "Die Transformation ergäbe Koordinaten außerhalb des
// float-Bereichs (±3.4e38); das Modell bleibt unverändert." (caption "Transformation nicht
// möglich", exclamation icon).
void reportOutOfRange(CFaltrixDoc& doc);

}  // namespace faltrix
