#include "view/settings_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace faltrix {
namespace {

static_assert(std::endian::native == std::endian::little, "the settings file is little-endian");

// Archives for visitLayout. field() stores a value of fixed size and returns whether it did; its
// optional fix-up runs on values just read. text() is a zero-terminated text in a buffer of `size`
// bytes, chars() a zero-terminated character array.
class Writer {
 public:
  static constexpr bool reading = false;
  template <typename T>
  bool field(T& value) {
    append(&value, sizeof(T), sizeof(T));
    return true;
  }
  template <typename T, typename FixUp>
  bool field(T& value, FixUp) {
    return field(value);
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
  template <typename T, typename FixUp>
  bool field(T& value, FixUp fixUp) {
    if (!field(value)) return false;
    fixUp(value);
    return true;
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
  a.field(s.startCount);
  a.field(s.firstStartTime);
  // Offset 28 holds the start time of the session that wrote the file.
  a.field(Archive::reading ? s.previousStartTime : s.currentStartTime);
  a.field(s.mainWindowPlacement, [&s](WindowPlacement& placement) {
    enforceMinimumSize(placement);
    s.placementLoaded = true;
  });
  a.field(s.perspective);
  a.field(s.showBackfaces);
  a.field(s.wireframe);
  a.field(s.wireframeOverlay);
  a.field(s.showAxisSystem);
  a.field(s.backgroundColor);
  a.field(s.backgroundColorFloats);
  a.field(s.objectColor);
  a.field(s.objectColorFloats);
  a.field(s.highlightColor);
  a.field(s.highlightColorFloats);
  for (TrackedColor& c : trackedInFileOrder(s)) {
    a.field(c.user);
    a.field(c.userFloats);
  }
  a.field(s.rotationSpeed);
  a.field(s.zoomSpeed);
  a.field(s.pointSize);
  a.field(s.lineWidth);
  a.field(s.edgeWidth);
  a.field(s.printCentered);
  a.field(s.printWhiteBackground);
  int32_t reserved = 0;
  a.field(reserved);
  a.field(s.showStatisticsAfterOpen);
  a.field(s.messageAfterSave);
  a.field(s.pointTolerance);
  a.field(s.converterTolerance);
  a.field(s.saveFormat);
  a.field(s.saveFolderMode);
  a.text(s.saveFolder, SaveFolderCapacity);
  a.field(s.fineGrid);
  a.field(s.showGridLabels);
  a.field(s.largeGridDigits);
  a.field(s.gridColorAuto);
  a.chars(s.gridFont.faceName);
  a.field(s.gridFont.weight);
  a.field(s.gridFont.italic);
  a.field(s.gridFont.underline);
  a.field(s.gridFont.strikeOut);
  a.field(s.gridFont.charSet);
  a.field(s.normalLengthAuto);
  a.field(s.normalLengthUser);
  a.field(s.normalsColorAuto);
  a.field(s.boundaryEndPoints);
  a.field(s.isolatedEndPoints);
  a.field(s.boundaryColorsAuto);
  a.field(s.polygonSmoothing);
  a.field(s.colorSmoothing);
  a.field(s.colorShading);
  a.field(s.transparency);
  a.field(s.axisStyle);
  a.field(s.axisColorMode);
  a.field(s.brightColors);
  a.field(s.lineWidth);
  a.field(s.edgeWidth);
  a.field(s.pointSize);
  a.field(s.backfaceShading);
  a.field(s.crosshairCursor);
  a.field(s.material, [](MaterialRecord& material) { material.name.back() = '\0'; });
  a.field(s.materialActive);
  a.field(s.materialGroup);
  a.field(s.materialIndex);
  a.field(s.light);
  a.field(s.showCutLines);
  a.field(s.cutTransparency);
  a.field(s.cutStepCount);
  a.field(s.cutSliderOpen);
  a.field(s.cutLineColorAuto);
  a.field(s.cutLineColor.user);
  a.field(s.cutLineColor.userFloats);
  a.field(s.captionBlinkOff);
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
