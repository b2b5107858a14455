#include "convert/converter_stl_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace faltrix {

static_assert(std::endian::native == std::endian::little);

std::string ConverterStlWriter::headerText(std::string_view inputName) {
  std::string header = "Converted by Faltrix from ";
  header.append(inputName);
  header.resize(kHeaderSize, ' ');
  return header;
}

bool ConverterStlWriter::create(const std::string& path, std::string_view inputName) {
  failed_ = false;
  full_ = false;
  facetCount_ = nonFiniteFacetCount_ = 0;
  blockUsed_ = 0;
  if (!block_) block_ = std::make_unique<unsigned char[]>(kBlockSize);
  file_ = std::make_unique<ReplacingFile>(path);
  if (!file_->ok()) {
    file_.reset();
    return false;
  }
  file_->write(headerText(inputName));
  const unsigned char zeroCount[4] = {};
  file_->write(zeroCount, sizeof zeroCount);
  return true;
}

void ConverterStlWriter::limitFacets(std::uint64_t limit) {
  facetLimit_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(limit, kMaxFacets));
}

namespace {

// The normal of a record whose corners are stored: (b - a) x (c - a) of the stored corners in
// double, normalised, or zero when degenerate.
void putNormal(unsigned char* record) {
  float corners[3][3];
  std::memcpy(corners, record + 12, sizeof corners);
  double u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = double{corners[1][i]} - double{corners[0][i]};
    v[i] = double{corners[2][i]} - double{corners[0][i]};
  }
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  float normal[3];
  for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(length > 0 ? n[i] / length : 0.0);
  std::memcpy(record, normal, sizeof normal);
}

}  // namespace

void ConverterStlWriter::writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (!file_ || !file_->ok()) return;
  if (facetCount_ >= facetLimit_) {
    full_ = true;
    return;
  }
  float corners[3][3];
  const Vec3* given[3] = {&a, &b, &c};
  bool finite = true;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      corners[k][i] = static_cast<float>((*given[k])[i]);
      finite = finite && std::isfinite(corners[k][i]);
    }
  }
  // A NaN or infinite corner would only be left out again when the file is read.
  if (!finite) {
    ++nonFiniteFacetCount_;
    return;
  }
  if (blockUsed_ == kBlockSize) {
    writeBlock();
    if (!file_->ok()) return;
  }
  unsigned char* record = block_.get() + blockUsed_;
  std::memcpy(record + 12, corners, sizeof corners);
  record[48] = record[49] = 0;
  blockUsed_ += kFacetSize;
  ++facetCount_;
}

void ConverterStlWriter::writeBlock() {
  // The normals are made for the whole block at once: one facet's square root and divisions
  // then overlap with the next one's instead of waiting for each other.
  for (std::size_t at = 0; at < blockUsed_; at += kFacetSize) putNormal(block_.get() + at);
  file_->write(block_.get(), blockUsed_);
  blockUsed_ = 0;
}

bool ConverterStlWriter::finish() {
  if (!file_) return false;
  writeBlock();
  char count[4];
  for (int i = 0; i < 4; ++i) count[i] = static_cast<char>(facetCount_ >> (8 * i));
  file_->patch(kHeaderSize, std::string_view(count, sizeof count));
  failed_ = !file_->commit();
  file_.reset();
  return !failed_;
}

}  // namespace faltrix
