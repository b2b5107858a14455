#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/png_file.h"
#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture commands must work where no display exists (a server, a file manager's sandbox).
class PictureCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A box of three different extents, so that every standard view shows another face.
    std::vector<Facet> box = cubeFacets(10.0f);
    for (Facet& facet : box)
      for (Point3f& corner : facet.corners) corner = {corner[0], corner[1] * 2, corner[2] / 2};
    writeBinaryStl(cube_, "box", box);
  }
  // Renders the cube with `options` and reads the picture back.
  PngPicture render(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"render", cube_, picture_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::optional<PngPicture> picture = readPng(picture_);
    EXPECT_TRUE(picture) << "no valid PNG";
    return picture.value_or(PngPicture{});
  }

  TempDir dir_;
  const std::string cube_ = dir_.file("cube.stl");
  const std::string picture_ = dir_.file("cube.png");
};

TEST_F(PictureCommand, RendersTheModelAtTheGivenSizeAndView) {
  const PngPicture top = render({"--size", "320x200", "--view", "top"});
  EXPECT_EQ(top.width, 320);
  EXPECT_EQ(top.height, 200);
  EXPECT_FALSE(top.hasAlpha);
  // The cube fills a good part of the picture, and the background the rest.
  EXPECT_GT(top.modelPixelCount(), 320 * 200 / 20);
  EXPECT_LT(top.modelPixelCount(), 320 * 200 * 9 / 10);

  const PngPicture front = render({"--size", "320x200", "--view", "front"});
  const PngPicture iso = render({"--size", "320x200", "--view", "iso"});
  EXPECT_NE(top.rgba, front.rgba);
  EXPECT_NE(front.rgba, iso.rgba);
}

TEST_F(PictureCommand, BackgroundColourTransparencyAndEdges) {
  const PngPicture coloured = render({"--size", "64x48", "--background", "#336699"});
  EXPECT_EQ(std::vector<uint8_t>(coloured.at(0, 0), coloured.at(0, 0) + 3),
            (std::vector<uint8_t>{0x33, 0x66, 0x99}));

  const PngPicture transparent = render({"--size", "64x48", "--background", "transparent"});
  ASSERT_TRUE(transparent.hasAlpha);
  EXPECT_EQ(transparent.at(0, 0)[3], 0);
  EXPECT_GT(transparent.modelPixelCount(), 64 * 48 / 20);

  const PngPicture plain = render({"--size", "160x120", "--view", "iso"});
  const PngPicture edged = render({"--size", "160x120", "--view", "iso", "--edges"});
  EXPECT_NE(plain.rgba, edged.rgba);
}

TEST_F(PictureCommand, ConvertedFormatsAreDrawn) {
  const struct {
    const char* name;
    const char* content;
  } inputs[] = {
      {"cube.off",
       "OFF 8 6 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n4 0 3 2 1\n"
       "4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n"},
      {"cube.iv", "#Inventor V2.1 ascii\nCube { }\n"},
      {"box.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n"},
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    const std::string path = dir_.file(input.name);
    writeTextFile(path, input.content);
    const CliRun run = runCli({"render", path, picture_, "--size", "80x60"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<PngPicture> picture = readPng(picture_);
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->modelPixelCount(), 80 * 60 / 20);
  }
  // The converted STL file does not stay behind.
  EXPECT_EQ(dir_.fileNames(),
            (std::vector<std::string>{"box.wrl", "cube.iv", "cube.off", "cube.png", "cube.stl"}));
}

TEST_F(PictureCommand, ExitStatusAndNothingWrittenOnFailure) {
  writeTextFile(dir_.file("text.stl"), "no model here\n");
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {"input missing", {"render", dir_.file("none.stl"), picture_}, 1},
      {"no STL data", {"render", dir_.file("text.stl"), picture_}, 1},
      {"folder missing", {"render", cube_, dir_.file("none/out.png")}, 1},
      {"size without height", {"render", cube_, picture_, "--size", "320"}, 2},
      {"size zero", {"render", cube_, picture_, "--size", "0x10"}, 2},
      {"size too large", {"render", cube_, picture_, "--size", "100000x10"}, 2},
      {"unknown view", {"render", cube_, picture_, "--view", "diagonal"}, 2},
      {"colour not hex", {"render", cube_, picture_, "--background", "#33669"}, 2},
      {"thumbnail size zero", {"thumbnail", "-s", "0", cube_, picture_}, 2},
      {"thumbnail of text", {"thumbnail", "-s", "64", dir_.file("text.stl"), picture_}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_FALSE(std::filesystem::exists(picture_));
    EXPECT_FALSE(run.err.empty());
  }
}

// A model read only in part is drawn, but the picture commands say so with exit status 3, as save
// and stats do; a file that holds no model is named as such, also where a huge file skips the
// analysis. Huge files are sparse: they cost no disk, and their reading stops early.
TEST_F(PictureCommand, InputsReadOnlyInPartOrNotAtAllAreReported) {
  const std::string cut = dir_.file("cut.stl");
  writeAsciiStl(cut, "cut", cubeFacets(10.0f));
  {
    std::ofstream append(cut, std::ios::app | std::ios::binary);
    append << '\0' << "facet normal 0 0 1\n";
  }
  // Over 50 MB, which the thumbnail takes for more than a million facets: read without the
  // analysis.
  const std::string hugeCut = dir_.file("huge-cut.stl");
  std::filesystem::copy_file(cut, hugeCut);
  std::filesystem::resize_file(hugeCut, 60ull << 20);
  const std::string hugeText = dir_.file("huge-text.stl");
  writeTextFile(hugeText, "no model here\n");
  std::filesystem::resize_file(hugeText, 60ull << 20);
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  } cases[] = {
      {{"render", cut, picture_}, 3, "mit einem Nullbyte"},
      {{"thumbnail", "-s", "64", cut, picture_}, 3, "mit einem Nullbyte"},
      {{"thumbnail", "-s", "64", hugeCut, picture_}, 3, "mit einem Nullbyte"},
      {{"thumbnail", "-s", "64", hugeText, picture_}, 1, "keine geeigneten Daten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[c.arguments.size() - 2]);
    std::filesystem::remove(picture_);
    const CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::filesystem::exists(picture_), c.status == 3);
  }
}

// A picture written over the model would destroy it: refused before anything is read, also
// through a symbolic or hard link, as convert refuses it.
TEST_F(PictureCommand, RefusesToOverwriteTheInput) {
  const std::string original = readWholeFile(cube_);
  std::filesystem::create_symlink(cube_, dir_.file("link.png"));
  std::filesystem::create_hard_link(cube_, dir_.file("hard.png"));
  const struct {
    const char* name;
    std::vector<std::string> arguments;
  } cases[] = {
      {"render onto itself", {"render", cube_, cube_}},
      {"thumbnail onto itself", {"thumbnail", "-s", "32", cube_, cube_}},
      {"render through a link", {"render", cube_, dir_.file("link.png")}},
      {"thumbnail through a link", {"thumbnail", "-s", "32", cube_, dir_.file("link.png")}},
      {"render onto a hard link", {"render", cube_, dir_.file("hard.png")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("would overwrite the input"), std::string::npos) << run.err;
    EXPECT_TRUE(readWholeFile(cube_) == original) << "the model was overwritten";
  }
}

// A FIFO named as a convertible model must not make the command wait for a writer that never
// comes: it is refused at once, as an STL reader refuses it.
TEST_F(PictureCommand, FifosAreRefusedAtOnce) {
  for (const char* name : {"pipe.off", "pipe.obj", "pipe.ply", "pipe.iv", "pipe.wrl", "pipe.vrml",
                           "pipe.wrz", "pipe.wrl.gz"}) {
    SCOPED_TRACE(name);
    const std::string fifo = dir_.file(name);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"convert", fifo, dir_.file("out.stl")},
          std::vector<std::string>{"render", fifo, picture_}}) {
      const CliRun run = runCli(arguments, {.seconds = 10});
      EXPECT_EQ(run.status, 1) << arguments[0] << ": " << run.err;
      EXPECT_NE(run.err.find("Datei kann nicht geöffnet werden: " + fifo), std::string::npos)
          << arguments[0] << ": " << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.file("out.stl")));
    EXPECT_FALSE(std::filesystem::exists(picture_));
  }
}

// A file system of `bytes` mounted on `folder` for this process and its children only; false
// where the process may not mount (no CAP_SYS_ADMIN).
bool mountPrivateFileSystem(const std::string& folder, std::size_t bytes) {
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes);
  return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// The thumbnail is made in a work folder on another file system than its target, here one that is
// full: the picture cannot be written, and the old target survives whole with the reason named.
TEST_F(PictureCommand, ThumbnailOnAFullDiskKeepsTheOldFile) {
  const std::string full = dir_.file("full");
  std::filesystem::create_directory(full);
  if (!mountPrivateFileSystem(full, 64 * 1024)) GTEST_SKIP() << "cannot mount: " << errno;
  const std::string thumbnail = full + "/thumb.png";
  writeTextFile(thumbnail, "old picture");
  {
    std::ofstream filler(full + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Larger than the page the old file frees: written in place, it would remain cut.
  const CliRun run = runCli({"thumbnail", "-s", "1024", cube_, thumbnail});
  const std::string kept = readWholeFile(thumbnail);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(full))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  umount2(full.c_str(), MNT_DETACH);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "thumbnail: cannot write \"" + thumbnail + "\": No space left on device\n");
  EXPECT_TRUE(kept == "old picture") << kept.size() << " bytes of something else";
  EXPECT_EQ(names, (std::vector<std::string>{"filler", "thumb.png"}));
}

// Without a usable OpenGL the context, made while the model loads, fails: a clear message, status
// 1 and no file, and no hang; an unreadable input is reported as such all the same.
TEST_F(PictureCommand, NoOpenGLFailsCleanly) {
  writeTextFile(dir_.file("text.stl"), "no model here\n");
  const struct {
    const char* name;
    const char* variable;  // what takes OpenGL away
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {"no EGL vendor",
       "__EGL_VENDOR_LIBRARY_FILENAMES",
       {"render", cube_, picture_},
       "render: cannot draw without a display: "},
      {"no driver",
       "LIBGL_DRIVERS_PATH",
       {"thumbnail", "-s", "64", cube_, picture_},
       "thumbnail: cannot draw without a display: "},
      {"no driver, unreadable input",
       "LIBGL_DRIVERS_PATH",
       {"render", dir_.file("text.stl"), picture_},
       "keine geeigneten Daten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setenv(c.variable, dir_.file("none").c_str(), 1);
    const CliRun run = runCli(c.arguments);
    unsetenv(c.variable);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(picture_));
  }
}

// The installed thumbnailer entry, called as a file manager calls it: the Exec line split into
// words, then %s, %i and %o replaced by the size, the input path and the output path.
TEST_F(PictureCommand, ThumbnailerEntryWritesAPictureOfTheModel) {
  std::ifstream entry(FALTRIX_SOURCE_DIR "/resources/faltrix.thumbnailer");
  std::map<std::string, std::string> keys;
  for (std::string line; std::getline(entry, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  EXPECT_EQ(keys["TryExec"], "faltrix-cli");
  EXPECT_NE(keys["MimeType"].find("model/stl;"), std::string::npos);

  const std::string input = dir_.file("my cube.stl");
  std::filesystem::copy_file(cube_, input);
  const std::string output = dir_.file("thumb.png");
  std::istringstream exec(keys["Exec"]);
  std::vector<std::string> words;
  for (std::string word; exec >> word;)
    words.push_back(word == "%s" ? "128" : word == "%i" ? input : word == "%o" ? output : word);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "faltrix-cli");
  const CliRun run = runCli({words.begin() + 1, words.end()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::optional<PngPicture> picture = readPng(output);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 128);
  EXPECT_EQ(picture->height, 128);
  EXPECT_GT(picture->modelPixelCount(), 128 * 128 / 20);
  EXPECT_LT(picture->modelPixelCount(), 128 * 128);
}

}  // namespace
}  // namespace faltrix::test
