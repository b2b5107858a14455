#include "conversion_exercise.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "convert/converter_registry.h"
#include "fuzz_scratch.h"

namespace faltrix::fuzz {

void exerciseConversion(std::string_view extension, const std::uint8_t* data, std::size_t size) {
  const ConverterFormat* format = converterForExtension(extension);
  if (!format) {
    std::fprintf(stderr, "no converter for .%.*s\n", static_cast<int>(extension.size()),
                 extension.data());
    std::abort();
  }
  const std::string input = "in." + std::string(extension);
  ConversionRequest request{writeScratchFile(input, data, size), scratchPath("out.stl"),
                            kDefaultConverterTolerance, false};
  // The limits stop a runaway scene the same way at any size; small ones keep each input short.
  request.sceneCopyLimit = 100'000;
  request.sceneFacetLimit = 1'000'000;
  SilentReporter reporter;
  runConversion(*format, request, reporter);
}

}  // namespace faltrix::fuzz
