#include "output/png_image.h"

#include <png.h>

#include <memory>

#include "model/replacing_file.h"

namespace faltrix {

std::string writePngFile(const RgbaImage& image, bool withAlpha, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // No filters and a fast zlib level: a few times quicker than the defaults, for a somewhat
  // larger file, which a rendered picture can afford.
  png.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<uint8_t> rgb;
  const void* pixels = image.pixels.data();
  if (!withAlpha) {
    png.format = PNG_FORMAT_RGB;
    rgb.resize(image.pixels.size() / 4 * 3);
    for (std::size_t from = 0, to = 0; to < rgb.size(); from += 4, to += 3)
      for (std::size_t c = 0; c < 3; ++c) rgb[to + c] = image.pixels[from + c];
    pixels = rgb.data();
  }
  // Room for the largest possible file, so that the picture is compressed once; the pages left
  // unwritten are never touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  const std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (!png_image_write_to_memory(&png, bytes.get(), &size, 0, pixels, 0, nullptr))
    return png.message;
  ReplacingFile file(path);
  file.write(bytes.get(), size);
  if (!file.commit()) return file.error();
  return {};
}

}  // namespace faltrix
