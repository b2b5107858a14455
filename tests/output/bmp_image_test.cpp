/*
 * Checks the 24-bit BMP output of a view capture. Rows hold three bytes per pixel, padded to
 * four-byte multiples, and a 14-byte file header and a 40-byte info header come before the
 * bottom-up rows. The clipboard block is the same without the file header. The file also checks
 * whitening of background pixels and the picture file names built from a window title or a chosen
 * path.
 */
#include "output/bmp_image.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

// Little-endian reads, as BMP headers store them. The top byte is widened to uint32_t first, so
// the shift by 24 cannot reach the sign bit of int.
uint32_t read32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

uint16_t read16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The stride is 3 × width rounded up to a multiple of four: 101 pixels give 303 bytes, padded to
// 304. The file size is 54 header bytes plus stride × height, e.g. 54 + 304 × 2 = 662, and a 0 × 0
// capture is the bare headers.
TEST(BmpImage, HeadersAndSizesFollowTheViewSize) {
  const struct {
    int32_t width, height;
    uint32_t stride, imageSize, fileSize;
  } cases[] = {
      {1024, 768, 3072, 2359296, 2359350},
      {101, 2, 304, 608, 662},
      {1, 1, 4, 4, 58},
      {2, 3, 8, 24, 78},
      {3, 1, 12, 12, 66},
      {4, 2, 12, 24, 78},
      {0, 0, 0, 0, 54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(captureStride(c.width), c.stride);
    const std::vector<uint8_t> file = bmpFileBytes(makeCapture(c.width, c.height));
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(read32(file, 2), c.fileSize);
    EXPECT_EQ(read32(file, 6), 0u);  // both reserved words
    // Pixel data starts at 54, after both headers; 40 is the info header's own size.
    EXPECT_EQ(read32(file, 10), 54u);
    EXPECT_EQ(read32(file, 14), 40u);
    EXPECT_EQ(read32(file, 18), static_cast<uint32_t>(c.width));
    EXPECT_EQ(read32(file, 22), static_cast<uint32_t>(c.height));
    // One plane, 24 bits per pixel and no compression. Offsets 38 and 42 are the horizontal and
    // vertical resolution, and the two palette counts at 46 and 50 are zero.
    EXPECT_EQ(read16(file, 26), 1);
    EXPECT_EQ(read16(file, 28), 24);
    EXPECT_EQ(read32(file, 30), 0u);
    EXPECT_EQ(read32(file, 34), c.imageSize);
    EXPECT_EQ(read32(file, 38), 3780u);
    EXPECT_EQ(read32(file, 42), 3780u);
    EXPECT_EQ(read32(file, 46), 0u);
    EXPECT_EQ(read32(file, 50), 0u);
  }
}

TEST(BmpImage, PixelsAreBlueGreenRedRowsBottomUpWithPadding) {
  // 5 x 2: rows of 15 pixel bytes and 1 padding byte; row 0 is the bottom row of the view.
  Capture capture = makeCapture(5, 2);
  for (int32_t x = 0; x < 5; ++x) {
    uint8_t* bottom = capture.at(x, 0);
    bottom[0] = 10, bottom[1] = 20, bottom[2] = static_cast<uint8_t>(x);
    uint8_t* top = capture.at(x, 1);
    top[0] = 200, top[1] = 100, top[2] = static_cast<uint8_t>(50 + x);
  }
  const std::vector<uint8_t> file = bmpFileBytes(capture);
  ASSERT_EQ(file.size(), 54u + 32u);
  const std::vector<uint8_t> bottomRow{10, 20, 0, 10, 20, 1, 10, 20, 2, 10, 20, 3, 10, 20, 4, 0};
  const std::vector<uint8_t> topRow{200, 100, 50,  200, 100, 51,  200, 100,
                                    52,  200, 100, 53,  200, 100, 54,  0};
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.begin() + 70), bottomRow);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 70, file.end()), topRow);

  // The clipboard block is the same without the file header.
  const std::vector<uint8_t> dib = dibBytes(capture);
  EXPECT_EQ(dib, std::vector<uint8_t>(file.begin() + 14, file.end()));
}

// ColorRef keeps red in the low byte while the pixels hold blue, green, red, so {0x30, 0x20, 0x10}
// is the background exactly. A pixel one unit off in red, or with the bytes reversed, stays as it
// is.
TEST(BmpImage, OnlyExactBackgroundPixelsTurnWhite) {
  Capture capture = makeCapture(3, 1);
  const ColorRef background = 0x00302010;  // red 0x10, green 0x20, blue 0x30
  const uint8_t pixels[3][3] = {{0x30, 0x20, 0x10}, {0x30, 0x20, 0x11}, {0x10, 0x20, 0x30}};
  for (int x = 0; x < 3; ++x) std::copy(pixels[x], pixels[x] + 3, capture.at(x, 0));
  whitenBackground(capture, background);
  EXPECT_EQ(std::vector<uint8_t>(capture.at(0, 0), capture.at(0, 0) + 3),
            (std::vector<uint8_t>{255, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(capture.at(1, 0), capture.at(1, 0) + 6),
            (std::vector<uint8_t>{0x30, 0x20, 0x11, 0x10, 0x20, 0x30}));
}

TEST(BmpImage, FileNameFromWindowTitle) {
  const std::pair<const char*, const char*> cases[] = {
      {"part.stl - Faltrix", "part.bmp"},
      {"Unbenannt - Faltrix", "Unbenannt.bmp"},
      {"my-part.v2.stl - Faltrix", "my-part.v2.bmp"},
      {"Faltrix", ".bmp"},
      {"-Faltrix", ".bmp"},
  };
  // The file name is taken from the first part of the title with only its last extension swapped,
  // so my-part.v2.stl becomes my-part.v2.bmp. A title holding only the application name yields
  // just the extension.
  for (auto [title, name] : cases) EXPECT_EQ(pictureNameFromTitle(title, ".bmp"), name) << title;

  const std::pair<const char*, const char*> paths[] = {
      {"/tmp/view", "/tmp/view.bmp"},
      {"/tmp/view.bmp", "/tmp/view.bmp"},
      {"/tmp/view.png", "/tmp/view.png"},
      {"/tmp/a.b/view", "/tmp/a.b/view.bmp"},
  };
  // An extension is added only when the last path component has none. A dot in a directory name
  // does not count, and an existing other extension is kept.
  for (auto [path, expected] : paths)
    EXPECT_EQ(withPictureExtension(path, ".bmp"), expected) << path;
}

}  // namespace
}  // namespace faltrix
