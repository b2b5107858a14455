/*
 * Carries out saving: the format choice, the proposed save path, and the write through
 * ReplacingFile, which replaces the target only after a complete write. saveModel expects
 * applySaveFormatRule to have run. It stops at an empty model, writes ASCII or binary, commits,
 * and only then clears the change flags and may confirm.
 */
#include "model/save_model.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "model/replacing_file.h"
#include "model/stl_writer.h"

namespace faltrix {

namespace {

std::string absolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If std::filesystem::absolute fails, the path is kept as given.
  return error ? path : absolute.lexically_normal().string();
}

void reportFailure(CFaltrixDoc& doc, const std::string& path, const std::string& reason) {
  doc.reporter->showMessage({"Die Datei konnte nicht geschrieben werden:\r\n" + path + "\r\n" +
                                 reason + "\r\n\r\nEine vorhandene Datei bleibt unverändert.",
                             kSaveErrorCaption, MessageIcon::Error, MessageButtons::Ok});
}

void reportSaved(CFaltrixDoc& doc, const std::string& path) {
  // The longer German text plus any int count fits in 96 bytes.
  char text[96];
  std::snprintf(text, sizeof text,
                doc.asciiFormat ? "%d Dreiecke im ASCII-Format gespeichert in:"
                                : "%d Dreiecke im binären Format gespeichert in:",
                doc.triangleCount);
  doc.reporter->showMessage({std::string(text) + "\r\n" + path, "Datei gespeichert",
                             MessageIcon::None, MessageButtons::Ok});
}

}  // namespace

void applySaveFormatRule(CFaltrixDoc& doc) {
  if (doc.saveFormatOverride == 0 || doc.saveFormatOverride == 1) {
    // Any value other than 0 or 1 leaves the next rule, or the loaded format, in charge.
    doc.asciiFormat = doc.saveFormatOverride;
  } else if (doc.saveFormat == 0 || doc.saveFormat == 1) {
    doc.asciiFormat = doc.saveFormat;
  }
}

std::string proposedSavePath(const CFaltrixDoc& doc, const std::string& fileName,
                             const std::string& modelPath, const std::string& homeFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> folders;
  // Folders are tried in this order: the save folder when in use, then the model's folder, then
  // the home folder.
  if (doc.useSaveFolder) folders.emplace_back(doc.saveFolder);
  if (!modelPath.empty()) folders.push_back(fs::path(modelPath).parent_path());
  folders.emplace_back(homeFolder);
  for (const fs::path& folder : folders) {
    // A relative proposal lands wherever the file dialog happens to be; never offer one.
    if (folder.is_absolute() && fs::is_directory(folder, error))
      return (folder / fileName).lexically_normal().string();
  }
  // The file name is resolved against the working folder.
  return absolutePath(fileName);
}

bool saveModel(CFaltrixDoc& doc, const std::string& path) {
  // hardware_concurrency may return 0 when the count cannot be determined.
  doc.processorCount = static_cast<int32_t>(std::thread::hardware_concurrency());
  if (doc.triangleCount < 1) {
    doc.reporter->showMessage(
        {kNothingToSaveText, kSaveErrorCaption, MessageIcon::Error, MessageButtons::Ok});
    return false;
  }
  const std::string fullPath = absolutePath(path);
  // A failed constructor is not checked here: the writes are then ignored, and commit returns
  // false with the reason.
  ReplacingFile out(fullPath);
  if (doc.asciiFormat) {
    writeAsciiStl(doc, out);
  } else {
    writeBinaryStl(doc, out);
  }
  // When commit fails, the temporary file is removed and any existing file is left as it was.
  if (!out.commit()) {
    reportFailure(doc, fullPath, out.error());
    return false;
  }
  doc.clearChangeFlags();  // before the confirmation, which the title then shows as saved
  if (doc.messageAfterSave) reportSaved(doc, fullPath);
  return true;
}

}  // namespace faltrix
