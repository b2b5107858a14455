/*
 * Builds the view picture as a 24-bit bottom-up bitmap in memory and turns it into bytes.
 * makeCapture sizes a zeroed pixel buffer with captureStride, and at() addresses pixels through
 * the same stride. whitenBackground rewrites matching pixels in place. The serialisers nest:
 * bmpFileBytes wraps dibBytes, which wraps infoHeaderBytes. Two name helpers derive the proposed
 * and the final file name for saving.
 */
#include "output/bmp_image.h"

#include <algorithm>

namespace faltrix {
namespace {

void put16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint64_t captureStride(int32_t width) {
  // Three bytes per pixel, rounded up to a multiple of four: width 5 gives (15 + 3) / 4 * 4 = 16
  // bytes. A negative width counts as 0.
  return (3 * static_cast<uint64_t>(std::max(width, 0)) + 3) / 4 * 4;
}

CaptureHeader makeCaptureHeader(int32_t width, int32_t height) {
  CaptureHeader header;
  header.width = width;
  header.height = height;
  // imageSize counts the padding too, so it equals the size of the buffer that makeCapture
  // allocates.
  header.imageSize = static_cast<uint32_t>(captureStride(width) * std::max(height, 0));
  return header;
}

Capture makeCapture(int32_t width, int32_t height) {
  Capture capture;
  capture.header = makeCaptureHeader(width, height);
  // Zeroing the buffer also zeroes the padding at the end of each row.
  capture.pixels.assign(captureStride(width) * static_cast<uint64_t>(std::max(height, 0)), 0);
  return capture;
}

uint8_t* Capture::at(int32_t x, int32_t row) {
  // Stored row 0 is the bottom row because height is positive. Callers keep 0 ≤ x < width and 0 ≤
  // row < height.
  return pixels.data() + captureStride(header.width) * row + 3 * static_cast<uint64_t>(x);
}

const uint8_t* Capture::at(int32_t x, int32_t row) const {
  return pixels.data() + captureStride(header.width) * row + 3 * static_cast<uint64_t>(x);
}

void whitenBackground(Capture& capture, ColorRef background) {
  // A ColorRef keeps red in its low byte, while the pixel stores blue, green, red; so blue is
  // compared with p[0].
  const uint8_t red = background & 0xFF, green = (background >> 8) & 0xFF,
                blue = (background >> 16) & 0xFF;
  for (int32_t row = 0; row < capture.header.height; ++row) {
    for (int32_t x = 0; x < capture.header.width; ++x) {
      uint8_t* p = capture.at(x, row);
      if (p[0] == blue && p[1] == green && p[2] == red) p[0] = p[1] = p[2] = 255;
    }
  }
}

std::array<uint8_t, InfoHeaderSize> infoHeaderBytes(const CaptureHeader& h) {
  std::array<uint8_t, InfoHeaderSize> out{};
  put32(&out[0], h.size);
  put32(&out[4], static_cast<uint32_t>(h.width));
  put32(&out[8], static_cast<uint32_t>(h.height));
  put16(&out[12], h.planes);
  put16(&out[14], h.bitCount);
  put32(&out[16], h.compression);
  put32(&out[20], h.imageSize);
  put32(&out[24], static_cast<uint32_t>(h.xPelsPerMeter));
  put32(&out[28], static_cast<uint32_t>(h.yPelsPerMeter));
  put32(&out[32], h.colorsUsed);
  put32(&out[36], h.colorsImportant);
  return out;
}

std::vector<uint8_t> dibBytes(const Capture& capture) {
  const auto header = infoHeaderBytes(capture.header);
  // The pixels follow the 40 header bytes directly, with no colour table, as a 24-bit bitmap needs
  // none.
  std::vector<uint8_t> out(InfoHeaderSize + capture.pixels.size());
  std::copy(header.begin(), header.end(), out.begin());
  std::copy(capture.pixels.begin(), capture.pixels.end(), out.begin() + InfoHeaderSize);
  return out;
}

std::vector<uint8_t> bmpFileBytes(const Capture& capture) {
  const std::vector<uint8_t> dib = dibBytes(capture);
  std::vector<uint8_t> out(FileHeaderSize + dib.size());
  // The pixels start at 14 + 40 = 54. Bytes 6 to 9, the reserved fields, stay zero from the
  // vector's initialisation.
  const uint64_t offset = FileHeaderSize + InfoHeaderSize;
  out[0] = 'B';
  out[1] = 'M';
  put32(&out[2], static_cast<uint32_t>(offset + capture.header.imageSize));
  put32(&out[10], static_cast<uint32_t>(offset));
  std::copy(dib.begin(), dib.end(), out.begin() + FileHeaderSize);
  return out;
}

std::string pictureNameFromTitle(const std::string& title, const std::string& extension) {
  const std::size_t hyphen = title.rfind('-');
  std::string name =
      hyphen == std::string::npos || hyphen == 0 ? std::string() : title.substr(0, hyphen - 1);
  const std::size_t point = name.rfind('.');
  if (point != std::string::npos) name.erase(point);
  return name + extension;
}

std::string withPictureExtension(const std::string& path, const std::string& extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t point = path.rfind('.');
  // A dot counts only after the last slash, so "/tmp/v1.2/pic" still gets the extension while
  // "pic.png" keeps its own.
  const bool hasExtension =
      point != std::string::npos && (slash == std::string::npos || point > slash);
  return hasExtension ? path : path + extension;
}

}  // namespace faltrix
