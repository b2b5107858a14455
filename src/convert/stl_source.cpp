/*
 * Gives the loader an STL path: an STL file, or a path openRegularFile rejects, is passed on as it
 * stands; any other file with a converter is converted into a new folder under the system
 * temporary directory, which the destructor removes with its contents.
 */
#include "convert/stl_source.h"

#include <stdlib.h>

#include <filesystem>

#include "convert/conversion.h"
#include "convert/conversion_paths.h"
#include "convert/converter_registry.h"
#include "model/input_file.h"
#include "model/load_pipeline.h"
#include "model/stl_reader.h"

namespace faltrix {

namespace {

// A new private folder for the converted file; empty when none can be made.
std::string makeTemporaryFolder() {
  // mkdtemp fills in the XXXXXX of the writable pattern in place, so on success pattern names the
  // created folder.
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "faltrix-XXXXXX").string();
  if (error) return {};
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

StlSource::StlSource(const std::string& path, double converterTolerance, Reporter& reporter) {
  const ConverterFormat* format = converterForPath(path);
  if (!openRegularFile(path) || isStlFile(path)) {
    stlPath_ = path;
    return;
  }
  if (!format) {
    reporter.showMessage(noSuitableDataMessage(path));
    return;
  }
  temporaryFolder_ = makeTemporaryFolder();
  if (temporaryFolder_.empty()) {
    std::error_code error;
    reporter.showMessage(errorMessage("STL-Datei kann nicht erzeugt werden:\n" +
                                          std::filesystem::temp_directory_path(error).string() +
                                          " !!!",
                                      "Fehler beim Speichern"));
    return;
  }
  const std::string output =
      (std::filesystem::path(temporaryFolder_) / fileNameOf(proposedOutputPath(path))).string();
  ConversionRequest request{path, output, converterTolerance, false};
  const ConversionResult result = runConversion(*format, request, reporter);
  // A partial or empty conversion leaves stlPath_ empty, so ok() is false, while the folder is
  // still removed by the destructor.
  if (result.outputWritten && result.facetCount > 0 && !result.partial) stlPath_ = output;
}

StlSource::~StlSource() {
  if (temporaryFolder_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(temporaryFolder_, error);
}

}  // namespace faltrix
