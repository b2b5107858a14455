// The view picture as a device-independent bitmap: a 40-byte info header and 24-bit blue-green-red
// pixels, rows bottom-up, each row padded to a multiple of 4 bytes. The same bytes make the BMP
// file (behind a 14-byte file header) and the clipboard image.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "viewcore/viewsettings.h"

namespace faltrix {

// BITMAPINFOHEADER fields; serialised little-endian by infoHeaderBytes.
struct CaptureHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows run bottom-up
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;  // uncompressed RGB
  uint32_t imageSize = 0;
  int32_t xPelsPerMeter = 3780;
  int32_t yPelsPerMeter = 3780;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;
};

inline constexpr std::size_t InfoHeaderSize = 40;
inline constexpr std::size_t FileHeaderSize = 14;

// Bytes per row: 3 per pixel, padded to a multiple of 4. 64-bit so that no size overflows.
uint64_t captureStride(int32_t width);
// The header of a `width` x `height` capture (both >= 0).
CaptureHeader makeCaptureHeader(int32_t width, int32_t height);

// A captured picture: header and imageSize bytes of pixels (padding bytes are zero).
struct Capture {
  CaptureHeader header;
  std::vector<uint8_t> pixels;

  bool empty() const { return pixels.empty(); }
  // Pixel (x, row) where row 0 is the bottom row: blue, green, red.
  uint8_t* at(int32_t x, int32_t row);
  const uint8_t* at(int32_t x, int32_t row) const;
};

// An empty capture of the given size, its pixels zeroed.
Capture makeCapture(int32_t width, int32_t height);

// Turns every pixel exactly equal to `background` (0x00BBGGRR) white; near colours stay.
void whitenBackground(Capture& capture, ColorRef background);

// The 40 header bytes, little-endian.
std::array<uint8_t, InfoHeaderSize> infoHeaderBytes(const CaptureHeader& header);
// The clipboard block: info header followed by the pixels.
std::vector<uint8_t> dibBytes(const Capture& capture);
// The whole BMP file: "BM", file size 54 + image size, reserved 0, pixel offset 54, info header,
// pixels. No colour table.
std::vector<uint8_t> bmpFileBytes(const Capture& capture);

// The file name proposed for a view picture, from the main window's title "<file> - <app>": the
// text before the last hyphen less the blank in front of it, without its extension, plus
// `extension` (".bmp", ".png" …). A title without a hyphen gives just the extension.
std::string pictureNameFromTitle(const std::string& title, const std::string& extension);
// A chosen path without an extension gets `extension`.
std::string withPictureExtension(const std::string& path, const std::string& extension);

}  // namespace faltrix
