#include "model/load_pipeline.h"

#include <chrono>
#include <thread>

#include "analysis/topology.h"
#include "model/input_file.h"
#include "model/stl_reader.h"

namespace faltrix {

namespace {

int32_t reportedProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int32_t>(count);
}

constexpr const char* kReadErrorCaption = "Fehler beim Lesen der Datei";

void reportIncompleteRead(CFaltrixDoc& doc, const StlReadResult& read, const std::string& path) {
  if (read.capacityReached) {
    doc.reporter->showMessage({"Die Datei enthält mehr als " + std::to_string(MaxTriangles) +
                                   " Dreiecke; nur die ersten " + std::to_string(MaxTriangles) +
                                   " wurden gelesen:\r\n" + path,
                               kReadErrorCaption, MessageIcon::Exclamation, MessageButtons::Ok});
  }
  if (read.shortRead) {
    doc.reporter->showMessage(
        {"Die Datei endete beim Lesen vorzeitig (sie wurde währenddessen verkürzt oder ist nicht "
         "lesbar); das Modell enthält nur den gelesenen Teil:\r\n" +
             path,
         kReadErrorCaption, MessageIcon::Exclamation, MessageButtons::Ok});
  }
}

// Facets with a NaN or infinite coordinate would spread into the bounds, the view and every
// measure: the readers leave them out, and the user learns how many.
void reportNonFiniteFacets(CFaltrixDoc& doc) {
  if (doc.nonfiniteRemovedOnRead == 0) return;
  doc.reporter->showMessage(
      {std::to_string(doc.nonfiniteRemovedOnRead) + " Dreiecke mit ungültigen Koordinaten entfernt",
       kReadErrorCaption, MessageIcon::Exclamation, MessageButtons::Ok});
}

// The ASCII reader, else the binary reader; neither when the store has no memory.
StlReadResult readEitherStl(CFaltrixDoc& doc, const std::string& path) {
  if (!doc.isReserved()) return {.memoryShort = true};
  StlReadResult read = readAsciiStl(doc, path);
  if (!read && !read.memoryShort) read = readBinaryStl(doc, path);
  return read;
}

// Why an accepted file gave no triangles, or why its reading stopped before the end of the file:
// an empty model on screen must not leave the user guessing.
void reportEarlyEndOrNoTriangles(CFaltrixDoc& doc, const StlReadResult& read,
                                 const std::string& path) {
  const std::string none = "Die Datei enthält keine Dreiecke: ";
  std::string text;
  if (read.noFacetNearStart) {
    text = none + "in ihren ersten " + std::to_string(kAsciiFacetSearchBytes >> 20) +
           " MB steht keine Zeile „facet“; der Rest wurde nicht gelesen";
  } else if (read.zeroByteAt >= 0) {
    text = (doc.triangleCount == 0 ? none + "ihr Text" : std::string("Der Text der Datei")) +
           " endet bei Byte " + std::to_string(read.zeroByteAt) +
           " mit einem Nullbyte, das keine Textdatei enthält; der Rest wurde nicht gelesen";
  } else if (doc.triangleCount > 0 || read.shortRead) {
    return;
  } else if (doc.nonfiniteRemovedOnRead > 0) {
    return;  // the message about invalid coordinates says why
  } else if (doc.degenerateRemovedOnRead > 0) {
    text = none + "alle " + std::to_string(doc.degenerateRemovedOnRead) +
           " Dreiecke sind degeneriert (zwei gleiche Ecken) und wurden entfernt";
  } else {
    text = none +
           "sie hat keine vollständige Facette (eine Zeile „facet“, dann drei Zeilen "
           "„vertex“)";
  }
  doc.reporter->showMessage(
      {text + ":\r\n" + path, kReadErrorCaption, MessageIcon::Exclamation, MessageButtons::Ok});
}

}  // namespace

Message noSuitableDataMessage(const std::string& path) {
  return {"Datei enthält keine geeigneten Daten:\r\n" + path +
              "\r\nSie ist keine STL-Datei, oder sie wurde nicht vollständig geschrieben. "
              "Exportieren Sie das Modell erneut als STL-Datei.",
          kReadErrorCaption, MessageIcon::Error, MessageButtons::Ok};
}

LoadResult loadModelFile(CFaltrixDoc& doc, const std::string& path, LoadAnalysis analysis) {
  LoadResult result;
  // A file that cannot be read at all (also a folder, a FIFO or a device) is reported before the
  // store is emptied, so the model on screen survives a mistyped name or a missing permission.
  if (!openRegularFile(path)) {
    result.status = LoadStatus::CannotOpen;
    doc.reporter->showMessage({"Die Datei kann nicht geöffnet werden:\r\n" + path,
                               "Fehler beim Öffnen der Datei", MessageIcon::Error,
                               MessageButtons::Ok});
    return result;
  }
  // Neither is a file that no reader takes (a text, another format under the name .stl).
  if (!isStlFile(path)) {
    doc.reporter->showMessage(noSuitableDataMessage(path));
    result.status = LoadStatus::Refused;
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
  const StlReadResult read = readEitherStl(doc, path);
  if (!read) {
    doc.reporter->setBusy(false);
    doc.reporter->showMessage(
        read.memoryShort
            ? Message{"Nicht genügend Arbeitsspeicher, um die Datei zu lesen:\r\n" + path,
                      kReadErrorCaption, MessageIcon::Error, MessageButtons::Ok}
            : noSuitableDataMessage(path));
    result.status = LoadStatus::Emptied;
    return result;
  }
  if (analysis == LoadAnalysis::Run) {
    analyseGeometry(doc);
    labelMeshes(doc);
  }
  doc.showAll();
  doc.closeProgressBar();
  doc.reporter->setBusy(false);

  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  doc.baselineTriangleCount = doc.triangleCount;
  if (doc.pointCount < 2) {
    doc.boundsMin = {0.0f, 0.0f, 0.0f};
    doc.boundsMax = {100.0f, 100.0f, 100.0f};
  }
  // What loading repaired (normals filled in, orientation, degenerate triangles) is in the
  // counters; the change flags are for what the user changes, which is worth saving.
  doc.clearChangeFlags();
  reportIncompleteRead(doc, read, path);
  reportNonFiniteFacets(doc);
  reportEarlyEndOrNoTriangles(doc, read, path);
  result.truncated =
      read.capacityReached || read.shortRead || read.zeroByteAt >= 0 || read.noFacetNearStart;
  result.status = LoadStatus::Loaded;
  return result;
}

}  // namespace faltrix
