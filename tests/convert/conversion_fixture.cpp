/*
 * Supplies the converter test helpers. Inputs are written into a ScratchFolder, and convertText
 * picks a converter by the input's extension and runs runConversion with a RecordingReporter. It
 * then reads the binary STL output back with readStl, but only when the output file exists.
 * FileSizeLimit lowers the soft limit on file size for as long as it lives, and its destructor
 * puts the saved soft value back.
 */
#include "convert/conversion_fixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/conversion_paths.h"
#include "convert/converter_registry.h"

namespace faltrix::test {

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  writeTextFile(path(name), bytes);
  return path(name);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

StlFile readStl(const std::string& path) {
  const std::string bytes = readBytes(path);
  StlFile stl;
  // 84 bytes are the 80-byte header plus the 4-byte facet count. A shorter file returns valid
  // false, count 0 and no facets.
  if (bytes.size() < 84) return stl;
  stl.header = bytes.substr(0, 80);
  std::memcpy(&stl.count, bytes.data() + 80, 4);
  // valid holds only when the length matches the count exactly; two facets need 84 + 100 = 184
  // bytes. Either way, facets are read up to the last whole 50-byte record.
  stl.valid = bytes.size() == 84 + 50 * static_cast<std::size_t>(stl.count);
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    StlFacet facet;
    // Each 50-byte record holds 12 bytes of normal and 36 bytes of three corners, then 2 bytes
    // that are skipped.
    std::memcpy(facet.normal.data(), bytes.data() + at, 12);
    std::memcpy(facet.corners.data(), bytes.data() + at + 12, 36);
    stl.facets.push_back(facet);
  }
  return stl;
}

std::vector<std::string> ConversionRun::texts() const {
  std::vector<std::string> result;
  for (const Message& message : reporter.messages) result.push_back(message.text);
  return result;
}

ConversionRun convertText(const ScratchFolder& folder, const std::string& inputName,
                          const std::string& content, ConversionRequest request) {
  ConversionRun run;
  const ConverterFormat* format = converterForExtension(extensionOf(inputName));
  if (!format) {
    ADD_FAILURE() << "no converter for " << inputName;
    return run;
  }
  request.inputPath = folder.write(inputName, content);
  request.outputPath = folder.path("out.stl");
  // Removing a leftover output first makes outputExists depend on this conversion alone, and the
  // converter finds no target to keep.
  std::filesystem::remove(request.outputPath);
  run.result = runConversion(*format, request, run.reporter);
  run.outputExists = std::filesystem::exists(request.outputPath);
  if (run.outputExists) run.stl = readStl(request.outputPath);
  return run;
}

std::vector<std::string> fileNames(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path("")))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the test
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  saved_ = limit.rlim_cur;
  // Only the soft limit is changed, so the destructor can raise it back to the saved value below
  // the unchanged hard limit.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = saved_;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace faltrix::test
