// Binary STL output of the converters: an 80-byte header naming the input, facets written as they
// come, and the facet count patched in at the end. No triangle list is kept in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "geom/vector3.h"

namespace faltrix {

class ConverterStlWriter {
 public:
  static constexpr std::size_t kHeaderSize = 80;

  ConverterStlWriter() = default;
  ~ConverterStlWriter();
  ConverterStlWriter(const ConverterStlWriter&) = delete;
  ConverterStlWriter& operator=(const ConverterStlWriter&) = delete;

  // Creates (or truncates) `path` and writes the header "Converted by Faltrix from " + inputName,
  // cut after 80 bytes or padded with blanks, and a facet count of 0. False when the file cannot
  // be created.
  bool create(const std::string& path, std::string_view inputName);

  // Writes one facet with the corners rounded to single precision in the order given. The normal
  // is (b - a) x (c - a) of the rounded corners in double, normalised, or zero when degenerate.
  // Beyond the 32-bit count field no facet is written and the writer counts as failed.
  void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c);

  // Patches the facet count at offset 80 and closes the file. False when any write failed.
  bool finish();

  bool isOpen() const { return file_ != nullptr; }
  bool failed() const { return failed_; }
  std::uint32_t facetCount() const { return facetCount_; }
  // Facets written with a coordinate beyond the float range (stored as infinity).
  std::uint32_t infiniteFacetCount() const { return infiniteFacetCount_; }

  // The header text for `inputName`, exactly 80 bytes.
  static std::string headerText(std::string_view inputName);

 private:
  void write(const void* data, std::size_t size);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::uint32_t facetCount_ = 0;
  std::uint32_t infiniteFacetCount_ = 0;
};

}  // namespace faltrix
