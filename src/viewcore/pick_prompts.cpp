/*
 * Chooses the status-bar prompt for the active picking mode. In "Einzeln ausblenden" the text
 * depends on whether any triangle is still visible and on whether the model is a single mesh with
 * no isolated triangles.
 */
#include "viewcore/pick_prompts.h"

namespace faltrix {

std::string pickModePrompt(PickMode mode, const PickModel& model) {
  switch (mode) {
    case PickMode::None:
      return {};
    case PickMode::ShowOnly:
      return "Zeige nur: Strg+Klick zeigt nur das Netz bzw. isolierte Dreieck unter der Maus";
    case PickMode::HideSingle:
      break;
  }
  // The visible-count test comes first, so a fully hidden single mesh gets the way back rather
  // than the single-mesh warning.
  if (model.visibleTriangleCount == 0)
    return "Einzeln ausblenden: alles ausgeblendet, „Zeige alles“ zeigt das Modell wieder";
  if (model.meshCount == 1 && model.isolatedTriangleCount == 0)
    return "Einzeln ausblenden: das Modell ist ein einziges Netz, Strg+Klick blendet es ganz aus";
  return "Einzeln ausblenden: Strg+Klick blendet das Netz bzw. isolierte Dreieck unter der Maus "
         "aus";
}

}  // namespace faltrix
