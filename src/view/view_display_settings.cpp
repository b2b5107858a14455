// CFaltrixView: the display settings of the menu "Grafik": background and object colour, the
// material presets and the graphics defaults.
#include <GL/gl.h>

#include <optional>

#include "dialogs/colorbutton.h"
#include "dialogs/dlggrafikstandard.h"
#include "dialogs/dlgmaterialauswahl.h"
#include "view/faltrixview.h"
#include "viewcore/material_presets.h"

namespace faltrix {

// Only the background colour dialog receives and keeps the user's custom colours.
void CFaltrixView::backgroundColorCommand() {
  const std::optional<ColorRef> chosen = chooseColor(
      this, settings_.backgroundColor, "Farbe des Hintergrundes", &settings_.customColors);
  if (!chosen) return;
  settings_.backgroundColor = *chosen;
  // Recomputes the colours that depend on the settings, so they follow the new background.
  settings_.updateDerivedColors();
}

void CFaltrixView::objectColorCommand() {
  const std::optional<ColorRef> chosen =
      chooseColor(this, settings_.objectColor, "Standardfarbe der Objekte");
  if (!chosen) return;
  settings_.objectColor = *chosen;
  // Choosing an object colour ends any active material preset.
  endMaterialPreset(settings_, true);
  settings_.updateDerivedColors();
}

void CFaltrixView::materialCommand() {
  CDlgMaterialAuswahl dialog(this, settings_.materialGroup,
                             settings_.materialActive ? settings_.materialIndex : -1);
  if (dialog.exec() == QDialog::Accepted)
    applyMaterialPreset(settings_, dialog.group(), dialog.index());
}

void CFaltrixView::graphicsDefaultsCommand() {
  // Fallback limits of 1 to 8; the queried maxima bound the dialog's point size and line width.
  float pointSizes[2] = {1, 8}, lineWidths[2] = {1, 8};
  // glGetFloatv needs the view's context to be current.
  makeCurrent();
  glGetFloatv(GL_POINT_SIZE_RANGE, pointSizes);
  glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidths);
  doneCurrent();
  CDlgGrafikStandard dialog(this, settings_, static_cast<int>(pointSizes[1]),
                            static_cast<int>(lineWidths[1]));
  if (dialog.exec() != QDialog::Accepted) return;
  const ViewSettings& chosen = dialog.values();
  // Only changes that affect the axis system mark it for rebuilding.
  if (chosen.brightColors != settings_.brightColors || chosen.axisStyle != settings_.axisStyle ||
      chosen.axisColorMode != settings_.axisColorMode)
    axisDirty_ = true;
  // The dialog's values replace all settings, before the backface offset and derived colours are
  // recomputed from them.
  settings_ = chosen;
  if (dialog.objectColorChanged()) endMaterialPreset(settings_, false);
  settings_.updateBackfaceOffset();
  settings_.updateDerivedColors();
}

}  // namespace faltrix
