// Saving the model as binary or ASCII STL: the format rule, the empty-model message, the safe
// write, the message after saving and the change flags. The save commands of the viewer and
// faltrix-cli are thin calls of these.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix {

inline constexpr const char* kSaveErrorCaption = "Fehler beim Schreiben der Datei   ";
inline constexpr const char* kNothingToSaveText = "Keine Daten zum Schreiben vorhanden";

// asciiFormat := saveFormatOverride when that is 0 or 1, else saveFormat when that is 0 or 1,
// else it keeps the format of the loaded file. The override stays until the store is emptied.
void applySaveFormatRule(CFaltrixDoc& doc);

// The absolute path the file dialog proposes: `fileName` in the first existing folder of the save
// folder (when one is in use), the folder of `modelPath` (may be empty) and `homeFolder`; the
// working folder when none exists.
std::string proposedSavePath(const CFaltrixDoc& doc, const std::string& fileName,
                             const std::string& modelPath, const std::string& homeFolder);

// Writes the model to `path` in the format asciiFormat names (the caller applies the rule first).
// An empty model shows "Keine Daten zum Schreiben vorhanden" and writes nothing. The file is
// written beside the target and renamed over it only when complete, so a failed write keeps an
// existing file and is reported with the path and the reason. On success: the message
// "<n> Dreiecke im ASCII-Format gespeichert in:" (or "… im binären Format …"), CR LF and the full
// path, when messageAfterSave is set; all change flags are cleared. Returns whether the file was
// written.
bool saveModel(CFaltrixDoc& doc, const std::string& path);

}  // namespace faltrix
