// The node reader for VRML 97 (VRML 2.0) files, in the two passes of the scene conversion: the
// geometry of "Shape" nodes under "Transform", "Group", "Anchor" and "Collision" nodes (not the
// collision proxy). Interpolators, sensors, "TimeSensor", "Script", "Sound", "AudioClip" and route
// statements carry no geometry: they are passed over and named in VrmlScene::passedOver.
// Prototypes and the grouping nodes Billboard, LOD and Switch are refused.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "convert/scene_state.h"
#include "convert/scene_syntax.h"
#include "model/fixed_array.h"

namespace faltrix {

// The fields of one "Transform" or "Group" node, found again in pass 2 by its name token.
struct TransformRecord {
  TransformFields fields;  // a "Group" never gets any
  std::size_t nameToken = 0;
  int depth = 0;
  bool closed = false;
};

struct VrmlScene {
  static constexpr std::size_t kMaxRecords = 1000;
  static constexpr std::size_t kMaxHeights = 40'000'000;

  // Empties the scene and reserves its transform records.
  void reserve();

  std::vector<TransformRecord> records;  // in token order
  std::set<std::string> passedOver;      // node names without geometry, and "ROUTE"
  FixedArray<double> heights;            // of the current elevation grid; grows up to kMaxHeights
};

// Pass 1. False when a node breaks its syntax, a refused node appears (the brace depth is then
// raised by one, so no facet is written) or there are more than 1000 transform records;
// state.stoppedAt then names the node.
bool readVrml97Tokens(TokenInput& in, SceneState& state, VrmlScene& scene);

// Pass 2: writes the facets of every shape. A failing shape ends without a message.
void writeVrml97Facets(SceneState& state, VrmlScene& scene);

}  // namespace faltrix
