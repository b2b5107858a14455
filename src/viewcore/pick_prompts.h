// What a click does in the picking modes of the menu "Zeigen", as the status bar says it: the
// modes pick with Ctrl and the left button, which nothing else on the screen tells.
#pragma once

#include <cstdint>
#include <string>

namespace faltrix {

enum class PickMode { None, HideSingle, ShowOnly };

// The model as the prompts need it: its meshes, isolated triangles and visible triangles.
struct PickModel {
  int32_t meshCount = 0;
  int32_t isolatedTriangleCount = 0;
  int64_t visibleTriangleCount = 0;
};

// "" without a mode. In "Einzeln ausblenden" a model of one mesh and no isolated triangle is
// hidden whole by one click: the prompt says so beforehand, and once nothing is visible it names
// the way back.
std::string pickModePrompt(PickMode mode, const PickModel& model);

}  // namespace faltrix
