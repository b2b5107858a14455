// The transformation commands of the viewer and faltrix-cli: the document operation, and on
// success its history entry. Each returns whether the model changed; the viewer then ends a cut,
// rebuilds its drawing and refits the camera.
#pragma once

#include <array>

#include "model/modelstore.h"
#include "transform/transform_model.h"

namespace faltrix {

enum class Placement { None, Corner, ZAxis, Centre };

// The current extents boundsMax − boundsMin per axis, as the dimensions dialog shows them.
std::array<float, 3> modelExtents(const CFaltrixDoc& doc);

// Scales each axis to its target extent (an axis with extent 0 keeps factor 1).
bool applyDimensions(CFaltrixDoc& doc, const std::array<float, 3>& targets);
bool applyScale(CFaltrixDoc& doc, const std::array<float, 3>& factors);
// Moves the bounding box corner, the bottom centre or the centre to the origin; None does nothing.
bool applyPlacement(CFaltrixDoc& doc, Placement placement);
bool applyMove(CFaltrixDoc& doc, const std::array<double, 3>& deltas);
bool applyRotation(CFaltrixDoc& doc, Axis axis, float angle);
bool applyMirror(CFaltrixDoc& doc, MirrorPlane plane);

}  // namespace faltrix
