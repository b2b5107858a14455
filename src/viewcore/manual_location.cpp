/*
 * Finds the user manual and builds the two messages shown when it cannot be displayed.
 * `findManual` prefers the copy beside the program and falls back to the installed subfolder. The
 * message builders append the path or folder so that the user can reach the file by hand.
 */
#include "viewcore/manual_location.h"

#include <filesystem>

namespace faltrix {

std::string findManual(const std::string& programFolder, const std::string& installedFolder) {
  namespace fs = std::filesystem;
  const fs::path besideProgram = fs::path(programFolder) / ManualFileName;
  const fs::path installed = fs::path(programFolder) / installedFolder / ManualFileName;
  // One shared error_code makes a filesystem failure count as "not a regular file" instead of
  // throwing, so an unreadable location falls through to the next choice.
  std::error_code error;
  // Example: programFolder "C:/app" and installedFolder "../share/doc". If
  // "C:/app/Faltrix_UserManual.pdf" is absent and the other file exists, `lexically_normal` folds
  // "app/.." and returns "C:/share/doc/Faltrix_UserManual.pdf".
  if (!fs::is_regular_file(besideProgram, error) && fs::is_regular_file(installed, error))
    return installed.lexically_normal().string();
  // This path is returned as built, without normalising.
  return besideProgram.string();
}

Message manualNotShownMessage(const std::string& path, bool missing) {
  const std::string text =
      missing ? "Das Handbuch kann nicht angezeigt werden: Die Datei fehlt.\n\n"
                "Erwartet wird sie hier:\n"
              : "Das Handbuch kann nicht angezeigt werden: Es ist kein Programm zum Anzeigen von "
                "PDF-Dateien eingerichtet.\n\nSie finden das Handbuch hier:\n";
  return {text + path, "Handbuch", MessageIcon::Exclamation, MessageButtons::Ok};
}

Message manualFolderNotShownMessage(const std::string& folder) {
  return {
      "Der Ordner des Handbuchs kann nicht geöffnet werden: Es ist kein Dateimanager "
      "eingerichtet.\n\nDer Ordner:\n" +
          folder,
      "Handbuch", MessageIcon::Exclamation, MessageButtons::Ok};
}

}  // namespace faltrix
