// A thumbnail of a large model draws only a sample of its triangles; its picture must still show
// the whole surface that render draws in full.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "cli/png_file.h"
#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

constexpr int kSide = 256;

bool covered(const PngPicture& picture, int x, int y) {
  return picture.at(x, y)[3] != 0;
}

// Covered pixels of `picture` with no covered pixel of `other` within one pixel: a sampled model's
// corners, drawn as points two pixels wide, may stand out from the edge by one.
int countFarFromOther(const PngPicture& picture, const PngPicture& other) {
  int far = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!covered(picture, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near =
              nx >= 0 && ny >= 0 && nx < other.width && ny < other.height && covered(other, nx, ny);
        }
      far += !near;
    }
  }
  return far;
}

// Pixels covered in both whose brightness differs much: a hole in the near surface shows the dark
// inside of the far one.
int countDarkened(const PngPicture& picture, const PngPicture& other) {
  int darkened = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      darkened += covered(picture, x, y) && covered(other, x, y) &&
                  std::abs(int(picture.at(x, y)[0]) - int(other.at(x, y)[0])) > 60;
  return darkened;
}

class ThumbnailSample : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  TempDir dir_;
};

// Models above the thumbnail's triangle budget, analysed (sorted) and too large to analyse.
TEST_P(ThumbnailSample, ShowsTheSameSurfaceAsTheFullPicture) {
  const int triangles = GetParam();
  const int tube = static_cast<int>(std::sqrt(triangles / 8.0));
  const std::string model = dir_.file("torus.stl");
  writeBinaryStl(model, "torus", torusFacets(triangles / (2 * tube), tube));
  const std::string thumbnailFile = dir_.file("thumbnail.png");
  const std::string renderFile = dir_.file("render.png");
  const std::string size = std::to_string(kSide);
  const CliRun thumbnailRun = runCli({"thumbnail", "-s", size, model, thumbnailFile});
  ASSERT_EQ(thumbnailRun.status, 0) << thumbnailRun.err;
  const CliRun renderRun = runCli({"render", model, renderFile, "--view", "iso", "--size",
                                   size + "x" + size, "--background", "transparent"});
  ASSERT_EQ(renderRun.status, 0) << renderRun.err;
  const std::optional<PngPicture> thumbnail = readPng(thumbnailFile);
  const std::optional<PngPicture> full = readPng(renderFile);
  ASSERT_TRUE(thumbnail && full);
  ASSERT_EQ(thumbnail->width, full->width);
  ASSERT_EQ(thumbnail->height, full->height);

  EXPECT_GT(full->modelPixelCount(), kSide * kSide / 10);
  EXPECT_LE(countFarFromOther(*full, *thumbnail), 4) << "surface missing in the thumbnail";
  EXPECT_LE(countFarFromOther(*thumbnail, *full), 4) << "thumbnail beyond the model's outline";
  EXPECT_LE(countDarkened(*thumbnail, *full), full->modelPixelCount() / 100);
}

INSTANTIATE_TEST_SUITE_P(Triangles, ThumbnailSample,
                         ::testing::Values(200'000, 300'000, 600'000, 1'200'000));

}  // namespace
}  // namespace faltrix::test
