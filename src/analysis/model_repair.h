// The light repair beyond orientation: holes patched, stray parts removed, and the analysis run
// again so that every counter describes the repaired model.
//
// The repaired model becomes the geometry that later topology recomputations start from (the
// baseline copies are dropped, as after a load), so a recomputation neither undoes the repair nor
// mixes old and new triangles. The repair only adds triangles between existing points and removes
// triangles with the points only they used, so the transformation history stays valid: undoing a
// transformation moves the repaired model back as it moves any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/stray_parts.h"
#include "geom/polygon_triangulation.h"
#include "model/modelstore.h"

namespace faltrix {

inline constexpr const char* kRepairCaption = "Reparieren";
inline constexpr const char* kRepairConfirmText =
    "Die Reparatur ändert das Modell und kann nicht\r\n"
    "rückgängig gemacht werden. Eine spätere Neuberechnung\r\n"
    "der Topologie geht vom reparierten Modell aus.\r\n\r\n"
    "Modell reparieren?";
inline constexpr const char* kNoRepairGeometryText =
    "Es ist keine Geometrie zum Reparieren vorhanden!  ";
inline constexpr const char* kNoRepairGeometryCaption = "Keine Geometrie vorhanden";
// Loops longer than this cannot be patched.
inline constexpr int32_t kMaxHoleEdges = kMaxFaceCorners;

struct RepairOptions {
  bool fillHoles = false;
  int32_t maxHoleEdges = kMaxHoleEdges;  // longer loops are left open
  StrayPartLimits strayParts;
};

struct RepairResult {
  bool changed = false;  // triangles were added or removed
  int32_t holesFilled = 0;
  int32_t holesLeftOpen = 0;
  int32_t trianglesAdded = 0;
  int32_t trianglesRemoved = 0;
  double seconds = 0.0;  // for the statistics line "Daten in %s Sekunden analysiert"
};

// Removes the stray parts, patches the holes of what remains (see patchHoles), then runs the
// geometry analysis and the mesh labelling again and shows every triangle. A model that needs no
// change is left untouched. From 100,000 triangles on a progress bar runs. Ends by reporting
// repairReport(...) as an information message; sets geometryRepaired when the model changed.
RepairResult repairModel(CFaltrixDoc& doc, const RepairOptions& options);

// The command: without triangles the warning above; otherwise the confirmation (OK / cancel), and
// on OK the repair. Nothing when there is no geometry or the user cancels.
std::optional<RepairResult> confirmAndRepair(CFaltrixDoc& doc, const RepairOptions& options);

// "3 Löcher geschlossen, 1 offen gelassen" when holes were to be filled, and "12 Dreiecke
// entfernt" when stray parts were to be removed, one line each ("\r\n" between them).
std::string repairReport(const RepairOptions& options, const RepairResult& result);

}  // namespace faltrix
