#include "convert/converter_stl_writer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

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

ConverterStlWriter::~ConverterStlWriter() {
  if (file_) std::fclose(file_);
}

std::string ConverterStlWriter::headerText(std::string_view inputName) {
  std::string header = "Converted by Faltrix from ";
  header.append(inputName);
  header.resize(kHeaderSize, ' ');
  return header;
}

bool ConverterStlWriter::create(const std::string& path, std::string_view inputName) {
  if (file_) std::fclose(file_);
  failed_ = false;
  facetCount_ = infiniteFacetCount_ = 0;
  file_ = std::fopen(path.c_str(), "w+b");
  if (!file_) return false;
  // Facets come 50 bytes at a time: a large buffer saves most write calls.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  const std::string header = headerText(inputName);
  write(header.data(), header.size());
  const unsigned char zeroCount[4] = {};
  write(zeroCount, sizeof zeroCount);
  return true;
}

void ConverterStlWriter::writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (!file_ || failed_) return;
  if (facetCount_ == std::numeric_limits<std::uint32_t>::max()) {
    failed_ = true;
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
  write(record, sizeof record);
  if (failed_) return;
  ++facetCount_;
  if (infinite) ++infiniteFacetCount_;
}

bool ConverterStlWriter::finish() {
  if (!file_) return false;
  unsigned char count[4];
  for (int i = 0; i < 4; ++i) count[i] = static_cast<unsigned char>(facetCount_ >> (8 * i));
  if (std::fseek(file_, static_cast<long>(kHeaderSize), SEEK_SET) != 0) failed_ = true;
  write(count, sizeof count);
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void ConverterStlWriter::write(const void* data, std::size_t size) {
  if (!failed_ && std::fwrite(data, 1, size, file_) != size) failed_ = true;
}

}  // namespace faltrix
