// Total orders of floating-point values through unsigned keys that ascend with the value: every
// value, NaN included, has its place, so sorts, searches and minimum/maximum merges stay defined
// and give the same result whatever order the values come in.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace faltrix {

// An unsigned key that ascends with the float; −0.0 and +0.0 get one key. NaNs sort above +inf
// (positive sign) or below −inf (negative sign), by their bits among themselves.
inline uint32_t ascendingFloatKey(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x7fff'ffffu) == 0) return 0x8000'0000u;
  return (bits & 0x8000'0000u) ? ~bits : bits | 0x8000'0000u;
}

// The same for a double.
inline uint64_t ascendingDoubleKey(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr uint64_t kSign = 0x8000'0000'0000'0000ull;
  if ((bits & ~kSign) == 0) return kSign;
  return (bits & kSign) ? ~bits : bits | kSign;
}

// The keys of a point's coordinates, to compare points by (x, y, z).
inline std::array<uint64_t, 3> ascendingKeys(const std::array<double, 3>& point) {
  return {ascendingDoubleKey(point[0]), ascendingDoubleKey(point[1]), ascendingDoubleKey(point[2])};
}

}  // namespace faltrix
