/*
 * Turns a dialog's values into one model transformation and its history entry. Each command builds
 * a TransformEntry and hands it to runStep, which checks the float range first, then runs the
 * model operation, and pushes the entry only when the operation reports a change; so a refused or
 * ineffective step leaves both the model and the history untouched.
 */
#include "transform/transform_commands.h"

#include "transform/transform_history.h"
#include "transform/transform_range.h"

namespace faltrix {

namespace {

// Refuses `step` when its result would leave the float range, else runs `transform` and records
// the step when the model changed.
template <typename Transform>
TransformResult runStep(CFaltrixDoc& doc, const TransformEntry& step, Transform transform) {
  if (leavesFloatRange(doc, step)) {
    reportOutOfRange(doc);
    // Refused before any change: changed stays false, and refused tells the caller that a message
    // was already shown.
    return {false, true};
  }
  if (!transform()) return {};
  const auto& [p1, p2, p3] = step.parameters;
  pushTransform(doc, step.kind, p1, p2, p3);
  return {true, false};
}

}  // namespace

std::array<float, 3> modelExtents(const CFaltrixDoc& doc) {
  return {doc.boundsMax[0] - doc.boundsMin[0], doc.boundsMax[1] - doc.boundsMin[1],
          doc.boundsMax[2] - doc.boundsMin[2]};
}

TransformResult applyDimensions(CFaltrixDoc& doc, const std::array<float, 3>& targets) {
  const std::array<float, 3> current = modelExtents(doc);
  std::array<double, 3> factors{};
  for (int axis = 0; axis < 3; ++axis) {
    // E.g. extent 4 and target 10 give factor 2.5; an extent of 0 gives 1, which scaleModel leaves
    // alone.
    factors[axis] = current[axis] != 0.0f ? double(targets[axis]) / double(current[axis]) : 1.0;
  }
  return runStep(doc, {kDimensionsKind, factors},
                 [&] { return scaleModel(doc, factors[0], factors[1], factors[2]); });
}

TransformResult applyScale(CFaltrixDoc& doc, const std::array<float, 3>& factors) {
  return runStep(doc, {kScaleKind, {factors[0], factors[1], factors[2]}},
                 [&] { return scaleModel(doc, factors[0], factors[1], factors[2]); });
}

TransformResult applyPlacement(CFaltrixDoc& doc, Placement placement) {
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
      // Bottom centre: x and y at their box centres, z at the box minimum; the deltas below negate
      // this point, e.g. x bounds 2..6 give delta −4.
      reference = {centre(0), centre(1), doc.boundsMin[2]};
      kind = kPlaceZAxisKind;
      break;
    case Placement::Centre:
      reference = {centre(0), centre(1), centre(2)};
      kind = kPlaceCentreKind;
      break;
    case Placement::None:
      return {};
  }
  const std::array<double, 3> deltas{-reference[0], -reference[1], -reference[2]};
  return runStep(doc, {kind, deltas},
                 [&] { return translateModel(doc, deltas[0], deltas[1], deltas[2]); });
}

TransformResult applyMove(CFaltrixDoc& doc, const std::array<double, 3>& deltas) {
  return runStep(doc, {kMoveKind, deltas},
                 [&] { return translateModel(doc, deltas[0], deltas[1], deltas[2]); });
}

TransformResult applyRotation(CFaltrixDoc& doc, Axis axis, float angle) {
  // The kind follows the axis order X, Y, Z from kRotateXKind; the angle is the only parameter,
  // and undo negates it.
  return runStep(doc, {kRotateXKind + static_cast<int32_t>(axis), {angle, 0.0, 0.0}},
                 [&] { return rotateModel(doc, axis, angle); });
}

TransformResult applyMirror(CFaltrixDoc& doc, MirrorPlane plane) {
  return runStep(doc, {kMirrorXYKind + static_cast<int32_t>(plane), {0.0, 0.0, 0.0}},
                 [&] { return mirrorModel(doc, plane); });
}

}  // namespace faltrix
