// The material presets of the "Material" dialog: ten group names ("Plastik", "Metalle",
// "Edelsteine", seven empty) and 23 preset records, each with the light set of its group, and the
// way choosing a preset or a plain object colour changes the view settings.
#pragma once

#include <span>
#include <string>

#include "viewcore/viewsettings.h"

namespace faltrix {

// The ten group names in order (empty names are unused groups).
std::span<const char* const> materialGroupNames();
// The 23 presets in table order; each record's group is 0 … 2.
std::span<const MaterialRecord> materialPresets();
// The light set that goes with a preset of `group`: brighter ambient light for "Edelsteine",
// full light for every other group.
LightRecord materialLight(int group);

// Applies preset `index` (counted within `group`, table order): material, materialActive := 1,
// materialGroup, materialIndex, the group's light and the derived colours. False (nothing
// changes) when the group has no such preset.
bool applyMaterialPreset(ViewSettings& settings, int group, int index);
// A plain object colour ends the preset: the standard light and materialActive := 0; with
// `resetMaterial` the material record returns to its default as well.
void endMaterialPreset(ViewSettings& settings, bool resetMaterial);

}  // namespace faltrix
