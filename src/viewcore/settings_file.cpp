#include "viewcore/settings_file.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace faltrix {
namespace {

static_assert(std::endian::native == std::endian::little, "the settings file is little-endian");

// Archives for visitLayout. field() stores a value of fixed size; its optional check runs on a
// value just read, may mend it, and tells whether it is taken (else the field keeps the value it
// had, its default). text() is a zero-terminated text in a buffer of `size` bytes, chars() a
// zero-terminated character array.
class Writer {
 public:
  static constexpr bool reading = false;
  template <typename T>
  bool field(T& value) {
    append(&value, sizeof(T), sizeof(T));
    return true;
  }
  template <typename T, typename Check>
  void field(T& value, Check) {
    field(value);
  }
  // The rest of the buffer is zero.
  void text(std::string& text, std::size_t size) {
    append(text.data(), std::min(text.size(), size - 1), size);
  }
  template <std::size_t N>
  void chars(std::array<char, N>& chars) {
    field(chars);
  }
  std::vector<uint8_t> bytes() const { return {buffer_.begin(), buffer_.begin() + used_}; }

 private:
  // Copies `count` bytes into a field of `fieldSize` bytes; the rest of the field stays zero.
  void append(const void* data, std::size_t count, std::size_t fieldSize) {
    if (used_ + fieldSize > buffer_.size()) return;  // the layout is fixed; never taken
    std::memcpy(buffer_.data() + used_, data, count);
    used_ += fieldSize;
  }
  std::array<uint8_t, SettingsFileSize> buffer_{};
  std::size_t used_ = 0;
};

// Each field is read whole or not at all; once the data runs out, nothing more is taken.
class Reader {
 public:
  static constexpr bool reading = true;
  explicit Reader(const std::vector<uint8_t>& data) : data_(data) {}
  template <typename T>
  bool field(T& value) {
    if (!take(sizeof(T))) return false;
    std::memcpy(&value, data_.data() + offset_ - sizeof(T), sizeof(T));
    return true;
  }
  template <typename T, typename Check>
  void field(T& value, Check check) {
    T read;
    if (field(read) && check(read)) value = read;
  }
  void text(std::string& text, std::size_t size) {
    if (!take(size)) return;
    const char* start = reinterpret_cast<const char*>(data_.data() + offset_ - size);
    text.assign(start, strnlen(start, size - 1));
  }
  template <std::size_t N>
  void chars(std::array<char, N>& chars) {
    if (field(chars)) chars[N - 1] = '\0';
  }

 private:
  // Claims the next `size` bytes.
  bool take(std::size_t size) {
    if (exhausted_ || data_.size() - offset_ < size) {
      exhausted_ = true;
      return false;
    }
    offset_ += size;
    return true;
  }
  const std::vector<uint8_t>& data_;
  std::size_t offset_ = 0;
  bool exhausted_ = false;
};

// A record of the same layout in memory and in the file: no padding may sneak in.
static_assert(sizeof(WindowPlacement) == 44);
static_assert(sizeof(MaterialRecord) == 104);
static_assert(sizeof(LightRecord) == 48);

// The ranges of the values read: the file is never trusted, and a value outside its range would
// overflow or index past a table where it is used.
constexpr int32_t kMaxScreenCoordinate = 1'000'000;  // far beyond any desktop; sums stay in int32
constexpr int32_t kMaxPointSize = 24;
constexpr int32_t kMaxLineWidth = 8;
constexpr int32_t kMaxFontWeight = 1000;
constexpr float kMaxShininess = 128.0f;  // OpenGL's range
constexpr int32_t kMaterialGroups = 10;
constexpr int32_t kMaterialsPerGroup = 100;
constexpr int32_t kMaxCutSteps = 2000;

template <typename T>
auto within(T low, T high) {
  return [low, high](const T& value) { return value >= low && value <= high; };  // NaN is not
}
const auto isFlag = [](const auto& value) { return value == 0 || value == 1; };
const auto isColor = [](const ColorRef& color) { return color <= 0xFFFFFF; };
const auto isFinite = [](const auto& value) { return std::isfinite(value); };
const auto isNonNegative = [](const auto& value) { return std::isfinite(value) && value >= 0; };

template <std::size_t N>
bool unitFloats(const std::array<float, N>& values) {
  return std::all_of(values.begin(), values.end(), within(0.0f, 1.0f));
}
const auto areUnitFloats = [](const auto& values) { return unitFloats(values); };

bool placementInRange(const WindowPlacement& p) {
  const std::array<int32_t, 4> normal{p.normalLeft, p.normalTop, p.normalRight, p.normalBottom};
  return std::all_of(normal.begin(), normal.end(),
                     within(-kMaxScreenCoordinate, kMaxScreenCoordinate));
}

bool materialInRange(const MaterialRecord& m) {
  return unitFloats(m.ambient) && unitFloats(m.diffuse) && unitFloats(m.specular) &&
         unitFloats(m.emission) && within(0.0f, kMaxShininess)(m.shininess) &&
         within(-1, kMaterialGroups - 1)(m.group);
}

bool lightInRange(const LightRecord& l) {
  return unitFloats(l.ambient) && unitFloats(l.diffuse) && unitFloats(l.specular);
}

// The four user colours stored together after the highlight colour.
std::array<std::reference_wrapper<TrackedColor>, 4> trackedInFileOrder(ViewSettings& s) {
  return {s.gridColor, s.normalsColor, s.boundaryColor, s.isolatedBoundaryColor};
}

// The file layout, in order; the writer never changes `s`.
template <typename Archive>
void visitLayout(Archive& a, ViewSettings& s) {
  a.field(s.versionMajor);
  a.field(s.versionMinor);
  a.field(s.versionBuild);
  a.field(s.versionRevision);
  // Below the largest int32, so that counting this start cannot overflow.
  a.field(s.startCount, within<int32_t>(0, INT32_MAX - 1));
  a.field(s.firstStartTime);
  // Offset 28 holds the start time of the session that wrote the file.
  a.field(Archive::reading ? s.previousStartTime : s.currentStartTime);
  a.field(s.mainWindowPlacement, [&s](WindowPlacement& placement) {
    if (!placementInRange(placement)) return false;
    enforceMinimumSize(placement);
    s.placementLoaded = true;
    return true;
  });
  a.field(s.perspective, isFlag);
  a.field(s.showBackfaces, isFlag);
  a.field(s.wireframe, isFlag);
  a.field(s.wireframeOverlay, isFlag);
  a.field(s.showAxisSystem, isFlag);
  a.field(s.backgroundColor, isColor);
  a.field(s.backgroundColorFloats, areUnitFloats);
  a.field(s.objectColor, isColor);
  a.field(s.objectColorFloats, areUnitFloats);
  a.field(s.highlightColor, isColor);
  a.field(s.highlightColorFloats, areUnitFloats);
  for (TrackedColor& c : trackedInFileOrder(s)) {
    a.field(c.user, isColor);
    a.field(c.userFloats, areUnitFloats);
  }
  a.field(s.rotationSpeed, within(0, 2));
  a.field(s.zoomSpeed, within(0, 2));
  a.field(s.pointSize, within(1, kMaxPointSize));
  a.field(s.lineWidth, within(1, kMaxLineWidth));
  a.field(s.edgeWidth, within(1, kMaxLineWidth));
  a.field(s.printCentered, isFlag);
  a.field(s.printWhiteBackground, isFlag);
  int32_t reserved = 0;
  a.field(reserved);
  a.field(s.showStatisticsAfterOpen, isFlag);
  a.field(s.messageAfterSave, isFlag);
  a.field(s.pointTolerance, isNonNegative);
  a.field(s.converterTolerance, isNonNegative);
  a.field(s.saveFormat, within(0, 2));
  a.field(s.saveFolderMode, within(0, 2));
  a.text(s.saveFolder, SaveFolderCapacity);
  a.field(s.fineGrid, isFlag);
  a.field(s.showGridLabels, isFlag);
  a.field(s.largeGridDigits, isFlag);
  a.field(s.gridColorAuto, isFlag);
  a.chars(s.gridFont.faceName);
  a.field(s.gridFont.weight, within(0, kMaxFontWeight));
  a.field(s.gridFont.italic, isFlag);
  a.field(s.gridFont.underline, isFlag);
  a.field(s.gridFont.strikeOut, isFlag);
  a.field(s.gridFont.charSet);
  a.field(s.normalLengthAuto, isFlag);
  a.field(s.normalLengthUser, isFinite);
  a.field(s.normalsColorAuto, isFlag);
  a.field(s.boundaryEndPoints, isFlag);
  a.field(s.isolatedEndPoints, isFlag);
  a.field(s.boundaryColorsAuto, isFlag);
  a.field(s.polygonSmoothing, isFlag);
  a.field(s.colorSmoothing, isFlag);
  a.field(s.colorShading, isFlag);
  a.field(s.transparency, isFlag);
  a.field(s.axisStyle, within(0, 2));
  a.field(s.axisColorMode, isFlag);
  a.field(s.brightColors, isFlag);
  a.field(s.lineWidth, within(1, kMaxLineWidth));
  a.field(s.edgeWidth, within(1, kMaxLineWidth));
  a.field(s.pointSize, within(1, kMaxPointSize));
  a.field(s.backfaceShading, within(0, 2));
  a.field(s.crosshairCursor, isFlag);
  a.field(s.material, [](MaterialRecord& material) {
    material.name.back() = '\0';
    return materialInRange(material);
  });
  a.field(s.materialActive, isFlag);
  a.field(s.materialGroup, within(0, kMaterialGroups - 1));
  a.field(s.materialIndex, within(0, kMaterialsPerGroup - 1));
  a.field(s.light, lightInRange);
  a.field(s.showCutLines, isFlag);
  a.field(s.cutTransparency, isFlag);
  a.field(s.cutStepCount, within(1, kMaxCutSteps));
  a.field(s.cutSliderOpen, isFlag);
  a.field(s.cutLineColorAuto, isFlag);
  a.field(s.cutLineColor.user, isColor);
  a.field(s.cutLineColor.userFloats, areUnitFloats);
  a.field(s.captionBlinkOff, isFlag);
  a.field(s.headlight, isFlag);
}

}  // namespace

std::string settingsFilePath(const std::string& configFolder) {
  const std::filesystem::path folder = std::filesystem::path(configFolder) / "Faltrix";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / SettingsFileName).string();
}

std::vector<uint8_t> encodeSettings(const ViewSettings& s) {
  Writer w;
  visitLayout(w, const_cast<ViewSettings&>(s));
  return w.bytes();
}

void decodeSettings(const std::vector<uint8_t>& bytes, ViewSettings& s) {
  Reader r(bytes);
  visitLayout(r, s);
  ++s.startCount;
  s.settingsLoaded = true;
}

void loadViewSettings(ViewSettings& s, const std::string& path, const std::string& documentsFolder,
                      int64_t now) {
  s.updateDerivedColors();
  for (TrackedColor* c :
       {&s.gridColor, &s.normalsColor, &s.boundaryColor, &s.isolatedBoundaryColor, &s.cutLineColor})
    c->setUser(c->autoValue);
  s.saveFolder = documentsFolder;
  s.currentStartTime = now;

  std::ifstream file(path, std::ios::binary);
  if (file) {
    std::vector<uint8_t> bytes;
    bytes.reserve(SettingsFileSize);
    std::istreambuf_iterator<char> it(file), end;
    for (; it != end && bytes.size() < SettingsFileSize; ++it)
      bytes.push_back(static_cast<uint8_t>(*it));
    decodeSettings(bytes, s);
  } else {
    s.firstStartTime = now;
  }
  if (s.saveFolderMode == 1) s.saveFolder = documentsFolder;
  s.updateDerivedColors();
  s.updateBackfaceOffset();
}

bool saveViewSettings(const ViewSettings& settings, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const std::vector<uint8_t> bytes = encodeSettings(settings);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace faltrix
