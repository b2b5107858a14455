// The material presets: the groups, choosing a preset and ending it with a plain colour.
#include "viewcore/material_presets.h"

#include <gtest/gtest.h>

#include <string>

namespace faltrix {
namespace {

// Walks the whole table for each group, counting its records and keeping the first name met, so
// the check also proves table order. Group 3 has none and keeps an empty name; 6 + 11 + 6 + 0 make
// the 23 records.
TEST(MaterialPresets, GroupsHoldTheirPresetsInTableOrder) {
  const struct {
    int group;
    std::size_t count;
    const char* first;
  } groups[] = {{0, 6, "Plastik blau"}, {1, 11, "Bronze"}, {2, 6, "Jade"}, {3, 0, ""}};
  for (const auto& g : groups) {
    std::size_t count = 0;
    std::string first;
    for (const MaterialRecord& m : materialPresets()) {
      if (m.group != g.group) continue;
      if (count++ == 0) first = m.name.data();
    }
    EXPECT_EQ(count, g.count) << g.group;
    EXPECT_EQ(first, g.first) << g.group;
  }
  EXPECT_EQ(materialPresets().size(), 23u);
  EXPECT_STREQ(materialGroupNames()[2], "Edelsteine");
}

// A preset is chosen by its group and its index within that group, and it also sets the light:
// ambient red is 0.7 for Rubin and 1.0 for the other two.
TEST(MaterialPresets, ChoosingSetsMaterialLightAndIndices) {
  const struct {
    int group, index;
    const char* name;
    float ambientLight;
  } cases[] = {{2, 3, "Rubin", 0.7f}, {1, 3, "Gold", 1.0f}, {0, 5, "Plastik weiss", 1.0f}};
  for (const auto& c : cases) {
    ViewSettings s;
    ASSERT_TRUE(applyMaterialPreset(s, c.group, c.index)) << c.name;
    EXPECT_STREQ(s.material.name.data(), c.name);
    EXPECT_EQ(s.materialActive, 1);
    EXPECT_EQ(s.materialGroup, c.group);
    EXPECT_EQ(s.materialIndex, c.index);
    EXPECT_EQ(s.light.ambient[0], c.ambientLight) << c.name;
    EXPECT_EQ(s.light.diffuse[0], 1.0f);
  }
  ViewSettings s;
  EXPECT_FALSE(applyMaterialPreset(s, 2, 6));  // "Edelsteine" has six presets
  EXPECT_FALSE(applyMaterialPreset(s, 4, 0));  // an empty group
  // Both failed calls leave the preset switched off.
  EXPECT_EQ(s.materialActive, 0);
}

// Bronze is group 1, index 0. Ending the preset restores the default light either way, and only
// resetMaterial replaces the material with the one named Default.
TEST(MaterialPresets, PlainColourEndsThePreset) {
  for (bool resetMaterial : {false, true}) {
    ViewSettings s;
    applyMaterialPreset(s, 1, 0);
    endMaterialPreset(s, resetMaterial);
    EXPECT_EQ(s.materialActive, 0);
    EXPECT_EQ(s.light.ambient, LightRecord{}.ambient);
    EXPECT_EQ(std::string(s.material.name.data()), resetMaterial ? "Default" : "Bronze");
  }
}

}  // namespace
}  // namespace faltrix
