#include "output/png_image.h"

#include <png.h>

#include "model/replacing_file.h"

namespace faltrix {

std::string writePngFile(const RgbaImage& image, bool withAlpha, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgb;
  const void* pixels = image.pixels.data();
  if (!withAlpha) {
    png.format = PNG_FORMAT_RGB;
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
      rgb.insert(rgb.end(), image.pixels.begin() + i, image.pixels.begin() + i + 3);
    pixels = rgb.data();
  }
  // First the size, then the bytes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) return png.message;
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr))
    return png.message;
  ReplacingFile file(path);
  file.write(bytes.data(), size);
  if (!file.commit()) return file.error();
  return {};
}

}  // namespace faltrix
