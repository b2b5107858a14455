#include "convert/converter_stl_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace faltrix {

namespace {

constexpr std::size_t kFacetSize = 50;

static_assert(std::endian::native == std::endian::little);

void putFloat(unsigned char* out, double value) {
  const float rounded = static_cast<float>(value);
  std::memcpy(out, &rounded, sizeof rounded);
}

double getFloat(const unsigned char* in) {
  float value;
  std::memcpy(&value, in, sizeof value);
  return value;
}

}  // namespace

std::string ConverterStlWriter::headerText(std::string_view inputName) {
  std::string header = "Converted by Faltrix from ";
  header.append(inputName);
  header.resize(kHeaderSize, ' ');
  return header;
}

bool ConverterStlWriter::create(const std::string& path, std::string_view inputName) {
  failed_ = false;
  full_ = false;
  facetCount_ = infiniteFacetCount_ = 0;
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

void ConverterStlWriter::writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (!file_ || !file_->ok()) return;
  if (facetCount_ >= facetLimit_) {
    full_ = true;
    return;
  }
  unsigned char record[kFacetSize] = {};
  const Vec3* corners[3] = {&a, &b, &c};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) putFloat(record + 12 + 12 * k + 4 * i, (*corners[k])[i]);
  }
  // The normal comes from the rounded corners as stored. Reading them back from the record keeps
  // GCC 12's vectoriser from folding the double-float-double round trip away.
  Vec3 rounded[3];
  bool infinite = false;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      rounded[k][i] = getFloat(record + 12 + 12 * k + 4 * i);
      infinite = infinite || std::isinf(rounded[k][i]);
    }
  }
  Vec3 normal{};
  cross(difference(rounded[1], rounded[0]), difference(rounded[2], rounded[0]), normal);
  const double length = std::sqrt(dot(normal, normal));
  for (int i = 0; i < 3; ++i) putFloat(record + 4 * i, length > 0 ? normal[i] / length : 0.0);
  file_->write(record, sizeof record);
  if (!file_->ok()) return;
  ++facetCount_;
  if (infinite) ++infiniteFacetCount_;
}

bool ConverterStlWriter::finish() {
  if (!file_) return false;
  char count[4];
  for (int i = 0; i < 4; ++i) count[i] = static_cast<char>(facetCount_ >> (8 * i));
  file_->patch(kHeaderSize, std::string_view(count, sizeof count));
  failed_ = !file_->commit();
  file_.reset();
  return !failed_;
}

}  // namespace faltrix
