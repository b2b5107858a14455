#include "convert/converter_stl_writer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace faltrix {

namespace {

constexpr std::size_t kFacetSize = 50;

void putFloat(unsigned char* out, float value) {
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(out, &value, sizeof value);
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
  facetCount_ = 0;
  file_ = std::fopen(path.c_str(), "w+b");
  if (!file_) return false;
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
  const float corners[3][3] = {
      {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])},
      {static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2])},
      {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])}};
  const Vec3 ra{corners[0][0], corners[0][1], corners[0][2]};
  const Vec3 rb{corners[1][0], corners[1][1], corners[1][2]};
  const Vec3 rc{corners[2][0], corners[2][1], corners[2][2]};
  Vec3 normal{};
  cross(difference(rb, ra), difference(rc, ra), normal);
  const double length = std::sqrt(dot(normal, normal));
  for (double& component : normal) component = length > 0 ? component / length : 0.0;

  unsigned char record[kFacetSize] = {};
  for (int i = 0; i < 3; ++i) putFloat(record + 4 * i, static_cast<float>(normal[i]));
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) putFloat(record + 12 + 12 * k + 4 * i, corners[k][i]);
  }
  write(record, sizeof record);
  if (!failed_) ++facetCount_;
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
