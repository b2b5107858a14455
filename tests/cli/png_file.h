// Reads the PNG files the picture commands write, for checks of size and pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace faltrix::test {

struct PngPicture {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;  // top row first, 4 bytes per pixel whatever the file held

  const uint8_t* at(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
  // Pixels whose colour differs from the top-left corner's (the background) or whose alpha is
  // not 0.
  int64_t modelPixelCount() const;
};

// The picture, or nothing when the file is no valid PNG.
std::optional<PngPicture> readPng(const std::string& path);

}  // namespace faltrix::test
