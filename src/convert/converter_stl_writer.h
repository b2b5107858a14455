// Binary STL output of the converters: an 80-byte header naming the input, facets written as they
// come, and the facet count patched in at the end. No triangle list is kept in memory: facets are
// gathered in a block of about a megabyte that goes to the file in one write. The bytes go
// to a temporary file beside the target, which replaces the target only when finished, so a
// conversion that fails or is given up leaves an existing file untouched.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "geom/vector3.h"
#include "model/replacing_file.h"

namespace faltrix {

class ConverterStlWriter {
 public:
  static constexpr std::size_t kHeaderSize = 80;
  // The count field's range.
  static constexpr std::uint32_t kMaxFacets = std::numeric_limits<std::uint32_t>::max();

  ConverterStlWriter() = default;
  ConverterStlWriter(const ConverterStlWriter&) = delete;
  ConverterStlWriter& operator=(const ConverterStlWriter&) = delete;

  // Starts the output for `path` and writes the header "Converted by Faltrix from " + inputName,
  // cut after 80 bytes or padded with blanks, and a facet count of 0. False when the temporary
  // file cannot be created beside `path`.
  bool create(const std::string& path, std::string_view inputName);

  // Most facets written; further ones are dropped and full() turns true. At most kMaxFacets.
  void limitFacets(std::uint64_t limit);
  // Facets still to come would pass the limit: full() turns true now, before they are made.
  void refuseBeyondLimit() { full_ = true; }

  // Writes one facet with the corners rounded to single precision in the order given. The normal
  // is (b - a) x (c - a) of the rounded corners in double, normalised, or zero when degenerate.
  // A facet with a rounded coordinate that is NaN or infinite is left out and counted.
  void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c);

  // Patches the facet count at offset 80 and puts the file in place of the target. False when any
  // write failed; the target is then untouched.
  bool finish();
  // Drops what was written; the target is untouched.
  void abandon() {
    file_.reset();
    blockUsed_ = 0;
  }

  bool isOpen() const { return file_ != nullptr; }
  // A failed write shows once the block holding the facet has gone to the file.
  bool failed() const { return failed_ || (file_ && !file_->ok()); }
  // A facet was dropped at the limit, or refused before it.
  bool full() const { return full_; }
  std::uint32_t facetCount() const { return facetCount_; }
  std::uint32_t facetLimit() const { return facetLimit_; }
  // Facets left out for a coordinate that is NaN or beyond the float range.
  std::uint32_t nonFiniteFacetCount() const { return nonFiniteFacetCount_; }

  // The header text for `inputName`, exactly 80 bytes.
  static std::string headerText(std::string_view inputName);

 private:
  static constexpr std::size_t kFacetSize = 50;
  static constexpr std::size_t kBlockSize = 20000 * kFacetSize;

  void writeBlock();

  std::unique_ptr<ReplacingFile> file_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockUsed_ = 0;
  bool failed_ = false;
  bool full_ = false;
  std::uint32_t facetCount_ = 0;
  std::uint32_t facetLimit_ = kMaxFacets;
  std::uint32_t nonFiniteFacetCount_ = 0;
};

}  // namespace faltrix
