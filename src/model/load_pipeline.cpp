#include "model/load_pipeline.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "analysis/topology.h"
#include "model/stl_reader.h"

namespace faltrix {

namespace {

int32_t reportedProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int32_t>(count);
}

// A file that cannot be read at all is reported before the store is emptied, so the model on
// screen survives a mistyped name or a missing permission.
bool canOpen(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

LoadResult loadModelFile(CFaltrixDoc& doc, const std::string& path) {
  LoadResult result;
  if (!canOpen(path)) {
    result.status = LoadStatus::CannotOpen;
    doc.reporter->showMessage({"Die Datei kann nicht geöffnet werden:\r\n" + path,
                               "Fehler beim Öffnen der Datei", MessageIcon::Error,
                               MessageButtons::Ok});
    return result;
  }
  doc.deleteContents();

  doc.processorCount = reportedProcessorCount();
  const auto start = std::chrono::steady_clock::now();
  doc.pointTolerance = 0.0f;
  doc.viewRefitPending = 1;
  doc.modelTitle.back() = '\0';
  doc.degenerateRemovedByWeld = 0;
  doc.mergedPointCount = 0;
  doc.transformHistory.count = 0;
  doc.removeDuplicates = 0;

  doc.reporter->setBusy(true);
  if (!readAsciiStl(doc, path) && !readBinaryStl(doc, path)) {
    doc.reporter->setBusy(false);
    doc.reporter->showMessage({"Datei enthält keine geeigneten Daten",
                               "Fehler beim Lesen der Datei", MessageIcon::Error,
                               MessageButtons::Ok});
    result.status = LoadStatus::Refused;
    return result;
  }
  analyseGeometry(doc);
  labelMeshes(doc);
  doc.showAll();
  doc.closeProgressBar();
  doc.reporter->setBusy(false);

  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  doc.baselineTriangleCount = doc.triangleCount;
  if (doc.pointCount < 2) {
    doc.boundsMin = {0.0f, 0.0f, 0.0f};
    doc.boundsMax = {100.0f, 100.0f, 100.0f};
  }
  result.status = LoadStatus::Loaded;
  return result;
}

}  // namespace faltrix
