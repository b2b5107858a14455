// The transformation commands of the viewer and faltrix-cli: the document operation, and on
// success its history entry. Each says whether the model changed; the viewer then ends a cut,
// rebuilds its drawing and refits the camera. A step whose result would leave the float range is
// refused before anything changes and reported through doc.reporter (transform_range.h).
#pragma once

#include <array>

#include "model/modelstore.h"
#include "transform/transform_model.h"

namespace faltrix {

enum class Placement { None, Corner, ZAxis, Centre };

// What a command did; true when the model changed.
struct TransformResult {
  bool changed = false;
  bool refused = false;  // the result would have left the float range; reported, nothing changed
  explicit operator bool() const { return changed; }
};

// The current extents boundsMax − boundsMin per axis, as the dimensions dialog shows them.
std::array<float, 3> modelExtents(const CFaltrixDoc& doc);

// Scales each axis to its target extent (an axis with extent 0 keeps factor 1).
TransformResult applyDimensions(CFaltrixDoc& doc, const std::array<float, 3>& targets);
TransformResult applyScale(CFaltrixDoc& doc, const std::array<float, 3>& factors);
// Moves the bounding box corner, the bottom centre or the centre to the origin; None does nothing.
TransformResult applyPlacement(CFaltrixDoc& doc, Placement placement);
TransformResult applyMove(CFaltrixDoc& doc, const std::array<double, 3>& deltas);
TransformResult applyRotation(CFaltrixDoc& doc, Axis axis, float angle);
TransformResult applyMirror(CFaltrixDoc& doc, MirrorPlane plane);

}  // namespace faltrix
