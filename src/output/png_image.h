// PNG files of rendered pictures, written with libpng. The file replaces an existing one only
// when complete (ReplacingFile), so a failed write leaves no broken picture behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace faltrix {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width × height × 4 bytes RGBA, top row first
};

// Writes `image` to `path`: RGBA when `withAlpha`, else RGB with the alpha dropped. Returns the
// reason of a failure ("" on success).
std::string writePngFile(const RgbaImage& image, bool withAlpha, const std::string& path);

}  // namespace faltrix
