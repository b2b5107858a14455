// Helpers of the converter tests: input files in a private folder, conversions run with a
// recording reporter, and the binary STL output read back.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"

namespace faltrix::test {

// The temporary folder of a converter test, with its inputs and outputs named within it.
class ScratchFolder : public TempDir {
 public:
  std::string path(const std::string& name) const { return file(name); }
  // Writes `bytes` as the file `name` and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
};

std::string readBytes(const std::string& path);

// Appends the bytes of `value` to `out` as a binary file of that byte order stores them.
template <typename T>
void appendBinary(std::string& out, T value, bool bigEndian) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if (bigEndian) std::reverse(bytes, bytes + sizeof(T));
  out.append(bytes, sizeof(T));
}

struct StlFacet {
  std::array<float, 3> normal;
  std::array<std::array<float, 3>, 3> corners;
};

struct StlFile {
  bool valid = false;  // 84 + 50 * count bytes
  std::string header;
  std::uint32_t count = 0;
  std::vector<StlFacet> facets;
};

StlFile readStl(const std::string& path);

// The outcome of converting one input file.
struct ConversionRun {
  ConversionResult result;
  RecordingReporter reporter;
  StlFile stl;
  bool outputExists = false;
  // The texts of the messages shown, in order.
  std::vector<std::string> texts() const;
};

// Writes `content` as `inputName` (its extension chooses the converter), converts it to "out.stl"
// in the same folder and reads the output back. `request` gives the settings; its paths are set
// here.
ConversionRun convertText(const ScratchFolder& folder, const std::string& inputName,
                          const std::string& content, ConversionRequest request = {});

// The names of the files in `folder`, sorted.
std::vector<std::string> fileNames(const ScratchFolder& folder);

// Limits the size of files this process writes to `bytes` while it lives, standing in for a full
// disk (it holds for root as well); writes beyond it fail instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t saved_ = 0;
};

}  // namespace faltrix::test
