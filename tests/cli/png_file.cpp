/*
 * Loads a PNG through libpng's simplified reading API into RGBA bytes and counts the pixels that
 * are not background.
 */
#include "cli/png_file.h"

#include <png.h>

#include <cstring>

namespace faltrix::test {

int64_t PngPicture::modelPixelCount() const {
  int64_t count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = at(x, y);
      count += hasAlpha ? p[3] != 0 : std::memcmp(p, at(0, 0), 3) != 0;
    }
  return count;
}

std::optional<PngPicture> readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  PngPicture picture;
  picture.width = static_cast<int>(png.width);
  picture.height = static_cast<int>(png.height);
  // Read before the format is set to RGBA below, so the picture still tells whether the file held
  // alpha.
  picture.hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 lets libpng use width × 4 bytes per row, the layout at() expects.
  if (!png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

}  // namespace faltrix::test
