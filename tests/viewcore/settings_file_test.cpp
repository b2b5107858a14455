/*
 * Exercises the settings file: where its path lies, the fixed-size byte layout written by
 * encodeSettings and read by decodeSettings, and the load and save calls built on them. The
 * fixture gives each test its own temporary folder, named after the process and the test, and
 * derives the file path in SetUp. TearDown passes that path to keepFuzzSeedFile and then deletes
 * the folder. Fields are checked at fixed byte offsets, read with memcpy in the machine's byte
 * order. Decoding is also fed short, unterminated and out-of-range data, to show that defaults
 * survive wherever the bytes hold no acceptable value.
 */
#include "viewcore/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "support/fuzz_seeds.h"

namespace faltrix {
namespace {

// Reads a value at any byte offset; memcpy avoids the misaligned access a cast would make at odd
// offsets such as 101.
template <typename T>
T at(const std::vector<uint8_t>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests from sharing a file.
    folder = std::filesystem::temp_directory_path() /
             ("faltrix_settings_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run would make the first load find a file and count a second start.
    std::filesystem::remove_all(folder);
    // settingsFilePath also creates the Faltrix folder, as the path test checks right after SetUp.
    path = settingsFilePath(folder.string());
  }
  void TearDown() override {
    test::keepFuzzSeedFile(path);
    std::filesystem::remove_all(folder);
  }

  std::vector<uint8_t> fileBytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder;
  std::string path;
};

TEST_F(SettingsFile, PathIsFaltrixFolderInConfigFolder) {
  EXPECT_EQ(path, (folder / "Faltrix" / "Faltrix075.cfg").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Faltrix"));
}

TEST_F(SettingsFile, DefaultsLandAtTheirOffsets) {
  ViewSettings s;
  // Without a file the defaults stay. The given time, 1000, becomes both stored start times, at 20
  // and 28, and the start count at 16 is 1.
  loadViewSettings(s, path, "/home/u/Documents/", 1000);
  const auto bytes = encodeSettings(s);
  ASSERT_EQ(bytes.size(), SettingsFileSize);
  EXPECT_EQ(at<int32_t>(bytes, 0), 0);
  EXPECT_EQ(at<int32_t>(bytes, 4), 7);
  EXPECT_EQ(at<int32_t>(bytes, 8), 5);
  EXPECT_EQ(at<int32_t>(bytes, 12), 0);
  EXPECT_EQ(at<int32_t>(bytes, 16), 1);
  EXPECT_EQ(at<int64_t>(bytes, 20), 1000);
  EXPECT_EQ(at<int64_t>(bytes, 28), 1000);
  EXPECT_EQ(at<int32_t>(bytes, 36), 44);
  // Single-byte flags, unlike the 4-byte integers listed below.
  const std::pair<std::size_t, uint8_t> flags[] = {{80, 0}, {81, 1},  {82, 0}, {83, 0},
                                                   {84, 1}, {645, 1}, {846, 0}};
  for (auto [offset, value] : flags) EXPECT_EQ(bytes[offset], value) << offset;
  EXPECT_EQ(at<uint32_t>(bytes, 101), 0xD2D2D2u);
  EXPECT_FLOAT_EQ(at<float>(bytes, 105), 210 / 255.0f);
  EXPECT_EQ(at<uint32_t>(bytes, 117), 0x4B4BFFu);
  EXPECT_EQ(at<uint32_t>(bytes, 133), s.gridColor.autoValue);
  EXPECT_EQ(at<uint32_t>(bytes, 149), s.normalsColor.autoValue);
  const std::pair<std::size_t, int32_t> ints[] = {
      {197, 1},   {205, 5}, {221, 1}, {225, 0}, {229, 1}, {249, 2}, {253, 1},   {521, 1},
      {565, 400}, {573, 1}, {589, 1}, {605, 1}, {637, 5}, {750, 0}, {818, 100}, {826, 1}};
  for (auto [offset, value] : ints) EXPECT_EQ(at<int32_t>(bytes, offset), value) << offset;
  EXPECT_DOUBLE_EQ(at<double>(bytes, 241), 0.05);
  // Texts are stored NUL-terminated in fixed buffers inside the file.
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 257), "/home/u/Documents/");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 533), "Arial");
  // Offsets written 646 + n lie in the material block, whose name sits at 646 + 72.
  EXPECT_FLOAT_EQ(at<float>(bytes, 646 + 64), 89.6f);
  EXPECT_EQ(at<int32_t>(bytes, 646 + 68), -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 646 + 72), "Default");
  EXPECT_FLOAT_EQ(at<float>(bytes, 762), 0.3f);
  EXPECT_EQ(at<uint32_t>(bytes, 830), s.cutLineColor.autoValue);
}

TEST_F(SettingsFile, FirstAndSecondStart) {
  ViewSettings first;
  loadViewSettings(first, path, "/docs/", 1000);
  // No file yet: settingsLoaded stays false and this start is the first.
  EXPECT_FALSE(first.settingsLoaded);
  EXPECT_EQ(first.firstStartTime, 1000);
  ASSERT_TRUE(saveViewSettings(first, path));
  auto bytes = fileBytes();
  ASSERT_EQ(bytes.size(), SettingsFileSize);
  EXPECT_EQ(at<int32_t>(bytes, 16), 1);
  // On the first save, both stored times are the time of this start.
  EXPECT_EQ(at<int64_t>(bytes, 20), at<int64_t>(bytes, 28));

  ViewSettings second;
  loadViewSettings(second, path, "/docs/", 2000);
  EXPECT_TRUE(second.settingsLoaded);
  // Loading raises the stored count from 1 to 2 and reports the stored 1000 as both the first and
  // the previous start.
  EXPECT_EQ(second.startCount, 2);
  EXPECT_EQ(second.firstStartTime, 1000);
  EXPECT_EQ(second.previousStartTime, 1000);
  ASSERT_TRUE(saveViewSettings(second, path));
  bytes = fileBytes();
  EXPECT_EQ(at<int32_t>(bytes, 16), 2);
  EXPECT_EQ(at<int64_t>(bytes, 20), 1000);
  // Offset 28 now holds 2000, this start's time, which the next load reports as the previous
  // start; the first start time at 20 is kept.
  EXPECT_EQ(at<int64_t>(bytes, 28), 2000);
}

TEST_F(SettingsFile, ChangedFieldsSurviveARoundTrip) {
  ViewSettings s;
  loadViewSettings(s, path, "/docs/", 5);
  s.perspective = 1;
  s.backgroundColor = 0x3C1E00;
  s.wireframe = 1;
  s.pointSize = 7;
  s.lineWidth = 3;
  s.edgeWidth = 2;
  s.pointTolerance = 0.25f;
  s.saveFormat = 1;
  s.saveFolderMode = 2;
  s.saveFolder = "/srv/export/";
  s.gridFont.italic = 1;
  s.normalLengthUser = 2.5;
  s.backfaceShading = 2;
  s.material.shininess = 12.8f;
  s.light.ambient[0] = 0.7f;
  s.cutStepCount = 40;
  s.captionBlinkOff = 1;
  s.mainWindowPlacement = {44, 0, ShowMaximized, -1, -1, -1, -1, 5, 6, 1005, 806};
  // updateDerivedColors runs before setUser, so the user grid colour set afterwards is the one
  // encoded.
  s.updateDerivedColors();
  s.gridColor.setUser(0x00FF00);

  ViewSettings r;
  r.saveFolder = "unused";
  decodeSettings(encodeSettings(s), r);
  EXPECT_EQ(r.perspective, 1);
  EXPECT_EQ(r.backgroundColor, 0x3C1E00u);
  // Decoding rebuilds the float form of the background colour from the stored value.
  EXPECT_EQ(r.backgroundColorFloats, colorFloats(0x3C1E00));
  EXPECT_EQ(r.wireframe, 1);
  EXPECT_EQ(r.pointSize, 7);
  EXPECT_EQ(r.lineWidth, 3);
  EXPECT_EQ(r.edgeWidth, 2);
  EXPECT_EQ(r.pointTolerance, 0.25f);
  EXPECT_EQ(r.saveFormat, 1);
  EXPECT_EQ(r.saveFolderMode, 2);
  EXPECT_EQ(r.saveFolder, "/srv/export/");
  EXPECT_EQ(r.gridFont.italic, 1);
  EXPECT_EQ(r.normalLengthUser, 2.5);
  EXPECT_EQ(r.backfaceShading, 2);
  EXPECT_FLOAT_EQ(r.material.shininess, 12.8f);
  EXPECT_FLOAT_EQ(r.light.ambient[0], 0.7f);
  EXPECT_EQ(r.cutStepCount, 40);
  EXPECT_EQ(r.captionBlinkOff, 1);
  EXPECT_EQ(r.gridColor.user, 0x00FF00u);
  EXPECT_EQ(r.mainWindowPlacement.showCmd, ShowMaximized);
  EXPECT_EQ(r.mainWindowPlacement.normalRight, 1005);
  EXPECT_TRUE(r.placementLoaded);
}

// Encoding writes the line width twice. Changing only the copy at 629 shows that decoding takes
// the later one.
TEST_F(SettingsFile, SecondCopyOfTheWidthsWins) {
  ViewSettings s;
  auto bytes = encodeSettings(s);
  const int32_t lineWidth = 4;
  std::memcpy(bytes.data() + 629, &lineWidth, 4);
  ViewSettings r;
  decodeSettings(bytes, r);
  EXPECT_EQ(r.lineWidth, 4);
}

TEST_F(SettingsFile, SaveFolderModeDecidesWhetherTheStoredFolderStays) {
  // Mode 1 replaces the stored folder with the default folder handed to loadViewSettings, and mode
  // 2 keeps the stored one. The second pass overwrites the file of the first.
  for (int mode : {1, 2}) {
    ViewSettings s;
    s.saveFolderMode = mode;
    s.saveFolder = "/srv/export/";
    ASSERT_TRUE(saveViewSettings(s, path));
    ViewSettings r;
    loadViewSettings(r, path, "/home/u/Dokumente/", 1);
    EXPECT_EQ(r.saveFolder, mode == 1 ? "/home/u/Dokumente/" : "/srv/export/") << mode;
  }
}

// A file cut short anywhere: the fields it covers are taken, the rest keep their defaults.
TEST_F(SettingsFile, ShortFileKeepsDefaultsBeyondItsEnd) {
  ViewSettings written;
  written.perspective = 1;
  written.captionBlinkOff = 1;
  written.headlight = 1;
  written.cutStepCount = 7;
  written.mainWindowPlacement.normalRight = 2000;
  written.mainWindowPlacement.normalBottom = 2000;
  const auto full = encodeSettings(written);
  // Each length is a prefix of the full encoding, and a field is taken only when the prefix holds
  // all its bytes. The placement needs 80 bytes, the perspective byte at 80 needs 81, and the cut
  // step count at 818 needs 822. The caption blink byte at 846 needs 847, and the headlight choice
  // needs 851.
  const struct {
    std::size_t length;
    bool placement, perspective, cutSteps, blink, headlight;
  } cases[] = {{0, false, false, false, false, false},
               {3, false, false, false, false, false},
               {50, false, false, false, false, false},
               {80, true, false, false, false, false},
               {81, true, true, false, false, false},
               {400, true, true, false, false, false},
               {822, true, true, true, false, false},
               {846, true, true, true, false, false},
               // The file of the first layout, before the headlight choice.
               {847, true, true, true, true, false},
               {850, true, true, true, true, false},
               {851, true, true, true, true, true}};
  for (const auto& c : cases) {
    ViewSettings r;
    decodeSettings({full.begin(), full.begin() + c.length}, r);
    SCOPED_TRACE(c.length);
    // Even an empty input counts as loaded; only the individual fields decide what is taken.
    EXPECT_TRUE(r.settingsLoaded);
    EXPECT_EQ(r.placementLoaded, c.placement);
    EXPECT_EQ(r.perspective, c.perspective ? 1 : 0);
    EXPECT_EQ(r.cutStepCount, c.cutSteps ? 7 : 100);
    EXPECT_EQ(r.captionBlinkOff, c.blink ? 1 : 0);
    EXPECT_EQ(r.headlight, c.headlight ? 1 : 0);
    // The material name stays NUL-terminated however short the input.
    EXPECT_EQ(r.material.name.back(), '\0');
  }
}

TEST_F(SettingsFile, UnterminatedTextsAreCutAtTheirBuffer) {
  auto bytes = encodeSettings(ViewSettings{});
  // Fills the save folder's 260-byte buffer from 257 to 516 with no terminator; decoding keeps 259
  // of the bytes. The 32-byte font-name and material-name buffers keep 31.
  std::memset(bytes.data() + 257, 'x', 260);
  std::memset(bytes.data() + 533, 'y', 32);
  std::memset(bytes.data() + 646 + 72, 'z', 32);
  ViewSettings r;
  decodeSettings(bytes, r);
  EXPECT_EQ(r.saveFolder, std::string(259, 'x'));
  EXPECT_EQ(std::string(r.gridFont.faceName.data()), std::string(31, 'y'));
  EXPECT_EQ(std::string(r.material.name.data()), std::string(31, 'z'));
}

TEST_F(SettingsFile, LongSaveFolderIsCutWhenWritten) {
  ViewSettings s;
  s.saveFolder = std::string(400, 'a');
  const auto bytes = encodeSettings(s);
  ASSERT_EQ(bytes.size(), SettingsFileSize);
  // At most 259 characters are written, the buffer's last byte is a terminator, and the file keeps
  // its fixed size.
  EXPECT_EQ(bytes[257 + 259], 0);
}

TEST_F(SettingsFile, SmallWindowIsWidenedOnRead) {
  ViewSettings s;
  s.mainWindowPlacement = {44, 0, ShowMinimized, 0, 0, 0, 0, 100, 50, 400, 250};
  ViewSettings r;
  decodeSettings(encodeSettings(s), r);
  // The stored 300 × 200 window is widened to 640 × 480 from its left and top corner: 100 + 640 =
  // 740 and 50 + 480 = 530.
  EXPECT_EQ(r.mainWindowPlacement.normalLeft, 100);
  EXPECT_EQ(r.mainWindowPlacement.normalRight, 740);
  EXPECT_EQ(r.mainWindowPlacement.normalBottom, 530);
  EXPECT_EQ(r.mainWindowPlacement.showCmd, ShowMinimized);  // restored only when applied
}

// The raw bytes of a value in the machine's byte order, ready to patch into an encoded file.
template <typename T>
std::vector<uint8_t> bytesOf(T value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// The file is not trusted: a value outside its range leaves the default in place (it would
// overflow or index past a table where it is used); a value at the edge of its range is taken.
TEST_F(SettingsFile, ValuesOutOfRangeKeepTheirDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::size_t offset;
    std::vector<uint8_t> value;
    bool taken;
  };
  // The pairs mark the edges of the ranges. Rotation speed 2 is taken but 3 is not, point size 24
  // but not 25, and cut steps 2000 but not 0. Colours are taken only with no bits set above the
  // low 24.
  const Case cases[] = {
      {"perspective byte 7", 80, {7}, false},
      {"background colour with a high byte", 85, bytesOf<uint32_t>(0xFF000000), false},
      {"background colour white", 85, bytesOf<uint32_t>(0xFFFFFF), true},
      {"grid colour floats NaN", 137, bytesOf(nan), false},
      {"grid colour float above 1", 137 + 8, bytesOf(1.5f), false},
      {"rotation speed 3", 197, bytesOf<int32_t>(3), false},
      {"rotation speed 2", 197, bytesOf<int32_t>(2), true},
      {"point tolerance NaN", 237, bytesOf(nan), false},
      {"point tolerance -1", 237, bytesOf(-1.0f), false},
      {"converter tolerance infinite", 241, bytesOf(infinity), false},
      {"save format 3", 249, bytesOf<int32_t>(3), false},
      {"font weight huge", 565, bytesOf<int32_t>(INT32_MAX), false},
      {"user normal length NaN", 577, bytesOf<double>(nan), false},
      {"axis style -1", 617, bytesOf<int32_t>(-1), false},
      {"line width 0 (second copy)", 629, bytesOf<int32_t>(0), false},
      {"point size 24 (second copy)", 637, bytesOf<int32_t>(24), true},
      {"point size 25 (second copy)", 637, bytesOf<int32_t>(25), false},
      {"backface shading 3", 641, bytesOf<int32_t>(3), false},
      {"material diffuse NaN", 646 + 16, bytesOf(nan), false},
      {"material diffuse huge", 646 + 20, bytesOf(1e30f), false},
      {"material shininess 200", 646 + 64, bytesOf(200.0f), false},
      {"material group 10", 646 + 68, bytesOf<int32_t>(10), false},
      {"material group of presets 9", 754, bytesOf<int32_t>(9), true},
      {"material index 100", 758, bytesOf<int32_t>(100), false},
      {"light ambient -0.5", 762, bytesOf(-0.5f), false},
      {"cut steps 0", 818, bytesOf<int32_t>(0), false},
      {"cut steps 2000", 818, bytesOf<int32_t>(2000), true},
      {"cut line colour with a high byte", 830, bytesOf<uint32_t>(0x01000000), false},
      {"caption blink byte 2", 846, {2}, false},
  };
  // Each case patches one field of the default encoding, decodes it and encodes the result again.
  // A taken value reappears unchanged; a rejected one reads back as the default bytes.
  const std::vector<uint8_t> defaults = encodeSettings(ViewSettings{});
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = defaults;
    std::copy(c.value.begin(), c.value.end(), bytes.begin() + c.offset);
    ViewSettings r;
    r.materialActive = 1;  // so that the material colours reach the derived colours
    decodeSettings(bytes, r);
    const std::vector<uint8_t> again = encodeSettings(r);
    r.updateDerivedColors();
    const std::vector<uint8_t> field(again.begin() + c.offset,
                                     again.begin() + c.offset + c.value.size());
    EXPECT_EQ(field == c.value, c.taken) << c.name;
    if (!c.taken) {
      EXPECT_TRUE(std::equal(field.begin(), field.end(), defaults.begin() + c.offset)) << c.name;
    }
  }
}

TEST_F(SettingsFile, StartCountAndPlacementThatWouldOverflow) {
  struct Case {
    const char* name;
    int32_t startCount;
    WindowPlacement placement;
    int32_t expectedStartCount;
    bool placementTaken;
  };
  // Decoding adds one to the stored start count, so 41 becomes 42. INT32_MAX, which can't be
  // incremented, and a negative count both give 2, as a stored 1 would. Placements with an edge
  // near INT32_MAX or at INT32_MIN are refused, while a 1920-wide window at negative x is taken.
  const Case cases[] = {
      {"usual", 41, {44, 0, ShowNormal, 0, 0, 0, 0, -1920, 0, 0, 1080}, 42, true},
      {"start count at its maximum, placement near INT_MAX",
       INT32_MAX,
       {44, 0, ShowNormal, 0, 0, 0, 0, INT32_MAX - 100, 0, INT32_MAX, 480},
       2,
       false},
      {"negative start count, placement at INT_MIN",
       -5,
       {44, 0, ShowNormal, 0, 0, 0, 0, 0, 0, 800, INT32_MIN},
       2,
       false},
  };
  for (const Case& c : cases) {
    ViewSettings written;
    written.startCount = c.startCount;
    written.mainWindowPlacement = c.placement;
    ViewSettings r;
    decodeSettings(encodeSettings(written), r);
    EXPECT_EQ(r.startCount, c.expectedStartCount) << c.name;
    EXPECT_EQ(r.placementLoaded, c.placementTaken) << c.name;
  }
}

TEST_F(SettingsFile, UnwritableFileReportsFalse) {
  // The missing parent folder makes the save fail, and saveViewSettings reports false.
  EXPECT_FALSE(saveViewSettings(ViewSettings{}, (folder / "missing" / "x.cfg").string()));
}

}  // namespace
}  // namespace faltrix
