// The status-bar prompts of the picking modes: which model gets which warning.
#include "viewcore/pick_prompts.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

// Per the cases, only {1, 0, 12} under HideSingle gets the one-mesh warning; one more isolated
// triangle, a second mesh or isolated triangles alone give the general prompt, and {1, 0, 0},
// whose last number is zero, gets the all-hidden text.
TEST(PickPrompts, OnePieceModelIsWarnedAndAnEmptyViewNamesTheWayBack) {
  const std::string hideAny =
      "Einzeln ausblenden: Strg+Klick blendet das Netz bzw. isolierte Dreieck unter der Maus aus";
  const std::string hideWhole =
      "Einzeln ausblenden: das Modell ist ein einziges Netz, Strg+Klick blendet es ganz aus";
  const std::string allHidden =
      "Einzeln ausblenden: alles ausgeblendet, „Zeige alles“ zeigt das Modell wieder";
  const std::string showOnly =
      "Zeige nur: Strg+Klick zeigt nur das Netz bzw. isolierte Dreieck unter der Maus";
  struct Case {
    const char* name;
    PickMode mode;
    PickModel model;
    std::string prompt;
  };
  const Case cases[] = {
      {"no mode", PickMode::None, {1, 0, 12}, ""},
      {"one mesh", PickMode::HideSingle, {1, 0, 12}, hideWhole},
      {"one mesh and an isolated triangle", PickMode::HideSingle, {1, 1, 13}, hideAny},
      {"two meshes", PickMode::HideSingle, {2, 0, 24}, hideAny},
      {"isolated triangles only", PickMode::HideSingle, {0, 3, 3}, hideAny},
      {"everything hidden", PickMode::HideSingle, {1, 0, 0}, allHidden},
      {"show only, one mesh", PickMode::ShowOnly, {1, 0, 12}, showOnly},
  };
  // Streaming the case name makes a failing expectation say which model and mode gave the wrong
  // prompt, and the loop goes on, so every case is reported.
  for (const Case& c : cases) EXPECT_EQ(pickModePrompt(c.mode, c.model), c.prompt) << c.name;
}

}  // namespace
}  // namespace faltrix
