/*
 * Loads the model of a picture command into a document whose reporter is set first. A path with no
 * registered converter is loaded directly as STL. Any other path is first converted into
 * converted.stl inside the work folder, which is then loaded and removed again whether or not
 * loading succeeded. PictureInput records whether a model was loaded and whether faults were
 * reported, either by the conversion or by a partly read file.
 */
#include "cli/picture_input.h"

#include <filesystem>

#include "convert/conversion.h"
#include "convert/converter_registry.h"
#include "model/load_pipeline.h"

namespace faltrix::cli {

namespace {

// Size of one facet record in binary STL.
constexpr int64_t kBinaryFacetBytes = 50;

// Loads an STL file; a model read only in part counts among the input's faults.
void loadStl(CFaltrixDoc& doc, const std::string& path, int64_t analysisLimit,
             PictureInput& input) {
  std::error_code error;
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, error));
  // Estimates the facet count from the file size: a 5,000,000-byte file counts as 100,000 facets
  // and skips the analysis under a limit of 50,000. If the size cannot be read, the analysis runs.
  const bool huge = analysisLimit > 0 && !error && bytes / kBinaryFacetBytes > analysisLimit;
  const LoadResult load = loadModelFile(doc, path, huge ? LoadAnalysis::Skip : LoadAnalysis::Run);
  input.loaded = load.status == LoadStatus::Loaded;
  // Combined with OR, so faults the conversion already reported are kept.
  input.faultsReported = input.faultsReported || load.truncated;
}

}  // namespace

PictureInput loadPictureModel(CFaltrixDoc& doc, const std::string& path,
                              const std::string& workFolder, Reporter& reporter,
                              int64_t analysisLimit) {
  PictureInput input;
  doc.reporter = &reporter;
  const ConverterFormat* format = converterForPath(path);
  if (!format) {
    loadStl(doc, path, analysisLimit, input);
    return input;
  }
  const std::string converted = (std::filesystem::path(workFolder) / "converted.stl").string();
  const ConversionRequest request{path, converted, kDefaultConverterTolerance, false};
  const ConversionResult result = runConversion(*format, request, reporter);
  input.faultsReported = result.formatMessageShown;
  if (result.outputWritten) loadStl(doc, converted, analysisLimit, input);
  std::error_code ignored;
  std::filesystem::remove(converted, ignored);
  return input;
}

}  // namespace faltrix::cli
