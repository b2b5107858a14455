#include "cli/picture_input.h"

#include <filesystem>

#include "convert/conversion.h"
#include "convert/converter_registry.h"
#include "model/load_pipeline.h"
#include "model/stl_reader.h"

namespace faltrix::cli {

namespace {

constexpr int64_t kBinaryFacetBytes = 50;

// The reader's part of loading alone; false when neither reader takes the file.
bool readGeometry(CFaltrixDoc& doc, const std::string& path) {
  doc.deleteContents();
  const bool read = readAsciiStl(doc, path) || readBinaryStl(doc, path);
  doc.showAll();
  doc.closeProgressBar();
  return read;
}

bool loadStl(CFaltrixDoc& doc, const std::string& path, int64_t analysisLimit) {
  std::error_code error;
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, error));
  if (analysisLimit > 0 && !error && bytes / kBinaryFacetBytes > analysisLimit)
    return readGeometry(doc, path);
  return loadModelFile(doc, path).status == LoadStatus::Loaded;
}

}  // namespace

PictureInput loadPictureModel(CFaltrixDoc& doc, const std::string& path,
                              const std::string& workFolder, Reporter& reporter,
                              int64_t analysisLimit) {
  PictureInput input;
  doc.reporter = &reporter;
  const ConverterFormat* format = converterForPath(path);
  if (!format) {
    input.loaded = loadStl(doc, path, analysisLimit);
    return input;
  }
  const std::string converted = (std::filesystem::path(workFolder) / "converted.stl").string();
  const ConversionRequest request{path, converted, kDefaultConverterTolerance, false};
  const ConversionResult result = runConversion(*format, request, reporter);
  input.faultsReported = result.formatMessageShown;
  if (result.outputWritten) input.loaded = loadStl(doc, converted, analysisLimit);
  std::error_code ignored;
  std::filesystem::remove(converted, ignored);
  return input;
}

}  // namespace faltrix::cli
