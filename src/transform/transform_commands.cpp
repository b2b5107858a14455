#include "transform/transform_commands.h"

#include "transform/transform_history.h"

namespace faltrix {

std::array<float, 3> modelExtents(const CFaltrixDoc& doc) {
  return {doc.boundsMax[0] - doc.boundsMin[0], doc.boundsMax[1] - doc.boundsMin[1],
          doc.boundsMax[2] - doc.boundsMin[2]};
}

bool applyDimensions(CFaltrixDoc& doc, const std::array<float, 3>& targets) {
  const std::array<float, 3> current = modelExtents(doc);
  std::array<double, 3> factors{};
  for (int axis = 0; axis < 3; ++axis) {
    factors[axis] = current[axis] != 0.0f ? double(targets[axis]) / double(current[axis]) : 1.0;
  }
  if (!scaleModel(doc, factors[0], factors[1], factors[2])) return false;
  pushTransform(doc, kDimensionsKind, factors[0], factors[1], factors[2]);
  return true;
}

bool applyScale(CFaltrixDoc& doc, const std::array<float, 3>& factors) {
  if (!scaleModel(doc, factors[0], factors[1], factors[2])) return false;
  pushTransform(doc, kScaleKind, factors[0], factors[1], factors[2]);
  return true;
}

bool applyPlacement(CFaltrixDoc& doc, Placement placement) {
  const auto centre = [&](int axis) {
    return (double(doc.boundsMin[axis]) + double(doc.boundsMax[axis])) / 2.0;
  };
  std::array<double, 3> reference{};
  int32_t kind = kNoTransform;
  switch (placement) {
    case Placement::Corner:
      reference = {doc.boundsMin[0], doc.boundsMin[1], doc.boundsMin[2]};
      kind = kPlaceCornerKind;
      break;
    case Placement::ZAxis:
      reference = {centre(0), centre(1), doc.boundsMin[2]};
      kind = kPlaceZAxisKind;
      break;
    case Placement::Centre:
      reference = {centre(0), centre(1), centre(2)};
      kind = kPlaceCentreKind;
      break;
    case Placement::None:
      return false;
  }
  if (!translateModel(doc, -reference[0], -reference[1], -reference[2])) return false;
  pushTransform(doc, kind, -reference[0], -reference[1], -reference[2]);
  return true;
}

bool applyMove(CFaltrixDoc& doc, const std::array<double, 3>& deltas) {
  if (!translateModel(doc, deltas[0], deltas[1], deltas[2])) return false;
  pushTransform(doc, kMoveKind, deltas[0], deltas[1], deltas[2]);
  return true;
}

bool applyRotation(CFaltrixDoc& doc, Axis axis, float angle) {
  if (!rotateModel(doc, axis, angle)) return false;
  pushTransform(doc, kRotateXKind + static_cast<int32_t>(axis), angle, 0.0, 0.0);
  return true;
}

bool applyMirror(CFaltrixDoc& doc, MirrorPlane plane) {
  if (!mirrorModel(doc, plane)) return false;
  pushTransform(doc, kMirrorXYKind + static_cast<int32_t>(plane), 0.0, 0.0, 0.0);
  return true;
}

}  // namespace faltrix
