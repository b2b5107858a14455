#include "cli/picture_input.h"

#include <filesystem>

#include "convert/conversion.h"
#include "convert/converter_registry.h"
#include "model/load_pipeline.h"

namespace faltrix::cli {

PictureInput loadPictureModel(CFaltrixDoc& doc, const std::string& path,
                              const std::string& workFolder, Reporter& reporter) {
  PictureInput input;
  doc.reporter = &reporter;
  const ConverterFormat* format = converterForPath(path);
  if (!format) {
    input.loaded = loadModelFile(doc, path).status == LoadStatus::Loaded;
    return input;
  }
  const std::string converted = (std::filesystem::path(workFolder) / "converted.stl").string();
  const ConversionRequest request{path, converted, kDefaultConverterTolerance, false};
  const ConversionResult result = runConversion(*format, request, reporter);
  input.faultsReported = result.formatMessageShown;
  if (result.outputWritten)
    input.loaded = loadModelFile(doc, converted).status == LoadStatus::Loaded;
  std::error_code ignored;
  std::filesystem::remove(converted, ignored);
  return input;
}

}  // namespace faltrix::cli
