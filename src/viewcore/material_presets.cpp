/*
 * Holds the fixed table of 23 material presets in three groups and applies a chosen preset to the
 * view settings. `preset` fills one MaterialRecord from colour arrays. The function-local table is
 * built on first use and shared by `materialPresets` and `applyMaterialPreset`, and a preset's
 * group number selects its light set. `endMaterialPreset` reverses a preset by restoring the
 * default light and clearing the active flag, and optionally the material as well.
 */
#include "viewcore/material_presets.h"

#include <array>
#include <cstring>

namespace faltrix {
namespace {

using Rgba = std::array<float, 4>;

// Emission is always opaque black. The name goes into a fixed-size char array.
MaterialRecord preset(const char* name, int group, Rgba ambient, Rgba diffuse, Rgba specular,
                      float shininess) {
  MaterialRecord m;
  m.ambient = ambient;
  m.diffuse = diffuse;
  m.specular = specular;
  m.emission = {0.0f, 0.0f, 0.0f, 1.0f};
  m.shininess = shininess;
  m.group = group;
  // Zero-filling first and then copying at most size − 1 chars leaves a terminating NUL even when
  // a long name is cut. `strncpy` alone writes no NUL when it truncates.
  m.name.fill('\0');
  std::strncpy(m.name.data(), name, m.name.size() - 1);
  return m;
}

// A function-local static is built once, on first call, so it never depends on the initialisation
// order of other files' statics.
const std::array<MaterialRecord, 23>& presetTable() {
  // Row order matters: `applyMaterialPreset` counts an index only among rows of one group, in this
  // order, so moving a row changes which preset an index selects. The group 2 rows have alpha
  // below 1 (0.55 … 0.955); the rows of groups 0 and 1 are opaque.
  static const std::array<MaterialRecord, 23> table{
      preset("Jade", 2, {0.135f, 0.2225f, 0.1575f, 0.95f}, {0.54f, 0.89f, 0.63f, 0.95f},
             {0.316228f, 0.316228f, 0.316228f, 0.95f}, 12.8f),
      preset("Obsidian", 2, {0.05375f, 0.05f, 0.06625f, 0.82f}, {0.18275f, 0.17f, 0.22525f, 0.82f},
             {0.332741f, 0.328634f, 0.346435f, 0.82f}, 38.4f),
      preset("Perle", 2, {0.23f, 0.20725f, 0.20725f, 0.955f}, {0.92f, 0.829f, 0.829f, 0.955f},
             {0.296648f, 0.296648f, 0.296648f, 0.955f}, 11.264f),
      preset("Rubin", 2, {0.1745f, 0.01175f, 0.01175f, 0.55f},
             {0.61424f, 0.04136f, 0.04136f, 0.55f}, {0.727811f, 0.626959f, 0.626959f, 0.55f},
             76.8f),
      preset("Smaragd", 2, {0.0215f, 0.1745f, 0.0215f, 0.55f},
             {0.07568f, 0.61424f, 0.07568f, 0.55f}, {0.633f, 0.727811f, 0.633f, 0.55f}, 76.8f),
      preset("Türkis", 2, {0.1f, 0.18725f, 0.1745f, 0.8f}, {0.396f, 0.74151f, 0.69102f, 0.8f},
             {0.297254f, 0.30829f, 0.306678f, 0.8f}, 12.8f),
      preset("Plastik blau", 0, {0, 0, 0.25f, 1}, {0, 0, 0.66f, 1}, {0.7f, 0.7f, 0.7f, 1}, 15),
      preset("Plastik gelb", 0, {0.25f, 0.25f, 0.25f, 1}, {0.99f, 0.66f, 0.11f, 1},
             {0.7f, 0.7f, 0.7f, 1}, 27),
      preset("Plastik grün", 0, {0, 0.25f, 0, 1}, {0, 0.44f, 0, 1}, {0.7f, 0.7f, 0.7f, 1}, 25),
      preset("Plastik rot", 0, {0.25f, 0, 0, 1}, {0.33f, 0, 0, 1}, {0.7f, 0.7f, 0.7f, 1}, 15),
      preset("Plastik schwarz", 0, {0, 0, 0, 1}, {0.11f, 0.11f, 0.11f, 1}, {0.5f, 0.5f, 0.5f, 1},
             32),
      preset("Plastik weiss", 0, {0.22f, 0.22f, 0.22f, 1}, {0.7f, 0.7f, 0.7f, 1},
             {0.7f, 0.7f, 0.7f, 1}, 45),
      preset("Bronze", 1, {0.2125f, 0.1275f, 0.054f, 1}, {0.714f, 0.4284f, 0.18144f, 1},
             {0.393548f, 0.271906f, 0.166721f, 1}, 25.6f),
      preset("Bronze poliert", 1, {0.25f, 0.148f, 0.06475f, 1}, {0.4f, 0.2368f, 0.1036f, 1},
             {0.774597f, 0.458561f, 0.200621f, 1}, 76.8f),
      preset("Chrom", 1, {0.25f, 0.25f, 0.25f, 1}, {0.4f, 0.4f, 0.4f, 1},
             {0.774597f, 0.774597f, 0.774597f, 1}, 76.8f),
      preset("Gold", 1, {0.24725f, 0.1995f, 0.0745f, 1}, {0.75164f, 0.60648f, 0.22648f, 1},
             {0.628281f, 0.555802f, 0.366065f, 1}, 51.2f),
      preset("Gold poliert", 1, {0.24725f, 0.2245f, 0.0645f, 1}, {0.34615f, 0.3143f, 0.0903f, 1},
             {0.797357f, 0.723991f, 0.208006f, 1}, 83.2f),
      preset("Kupfer", 1, {0.19125f, 0.0735f, 0.0225f, 1}, {0.7038f, 0.27048f, 0.0828f, 1},
             {0.256777f, 0.137622f, 0.086014f, 1}, 12.8f),
      preset("Kupfer poliert", 1, {0.2295f, 0.08825f, 0.0275f, 1}, {0.5508f, 0.2118f, 0.066f, 1},
             {0.580594f, 0.223257f, 0.06957f, 1}, 51.2f),
      preset("Messing", 1, {0.329412f, 0.223529f, 0.027451f, 1},
             {0.780392f, 0.568627f, 0.113725f, 1}, {0.992157f, 0.941176f, 0.807843f, 1}, 27.8974f),
      preset("Silber", 1, {0.19225f, 0.19225f, 0.19225f, 1}, {0.50754f, 0.50754f, 0.50754f, 1},
             {0.508273f, 0.508273f, 0.508273f, 1}, 51.2f),
      preset("Silber poliert", 1, {0.23125f, 0.23125f, 0.23125f, 1}, {0.2775f, 0.2775f, 0.2775f, 1},
             {0.773911f, 0.773911f, 0.773911f, 1}, 89.6f),
      preset("Zinn", 1, {0.105882f, 0.058824f, 0.113725f, 1}, {0.417451f, 0.470588f, 0.411176f, 1},
             {0.333333f, 0.333333f, 0.421569f, 1}, 9.84615f),
  };
  return table;
}

// Indexed by group number. Only slots 0 … 2 have names, and no table row uses slots 3 … 9.
constexpr std::array<const char*, 10> groupNames{"Plastik", "Metalle", "Edelsteine", "", "",
                                                 "",        "",        "",           "", ""};

}  // namespace

std::span<const char* const> materialGroupNames() {
  // The span views static storage, so it stays valid for the program's whole run.
  return groupNames;
}

std::span<const MaterialRecord> materialPresets() {
  return presetTable();
}

LightRecord materialLight(int group) {
  LightRecord light;
  // Group 2 gets 0.7 ambient light; every other group, including unused numbers, gets full 1.0.
  light.ambient = group == 2 ? Rgba{0.7f, 0.7f, 0.7f, 1} : Rgba{1, 1, 1, 1};
  light.diffuse = {1, 1, 1, 1};
  light.specular = {1, 1, 1, 1};
  return light;
}

bool applyMaterialPreset(ViewSettings& settings, int group, int index) {
  // k counts only the rows of the requested group. Example: for group 1 and index 2, the twelve
  // rows of groups 2 and 0 are skipped, then "Bronze" has k 0, "Bronze poliert" has k 1 and
  // "Chrom" has k 2, so "Chrom" is applied.
  int k = 0;
  for (const MaterialRecord& m : presetTable()) {
    if (m.group != group) continue;
    // The post-increment compares before counting, so the first row of a group has index 0. A
    // negative index, or one past the group's size, never matches; the loop ends and returns false
    // with the settings untouched.
    if (k++ != index) continue;
    settings.material = m;
    settings.materialActive = 1;
    settings.materialGroup = group;
    settings.materialIndex = index;
    settings.light = materialLight(group);
    // Runs last, after the material and light have both been stored.
    settings.updateDerivedColors();
    return true;
  }
  return false;
}

void endMaterialPreset(ViewSettings& settings, bool resetMaterial) {
  // Without resetMaterial the preset's record stays in the settings and only materialActive marks
  // it inactive. materialGroup and materialIndex are left unchanged either way.
  if (resetMaterial) settings.material = MaterialRecord{};
  settings.light = LightRecord{};
  settings.materialActive = 0;
}

}  // namespace faltrix
