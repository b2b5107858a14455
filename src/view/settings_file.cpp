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

class Writer {
 public:
  template <typename T>
  void put(const T& value) {
    append(&value, sizeof(T), sizeof(T));
  }
  // A zero-terminated text in a buffer of `size` bytes; the rest of the buffer is zero.
  void putText(const std::string& text, std::size_t size) {
    append(text.data(), std::min(text.size(), size - 1), size);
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

// Each field is read on its own; once the data runs out, nothing more is taken.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& data) : data_(data) {}
  template <typename T>
  bool get(T& value) {
    if (exhausted_ || data_.size() - offset_ < sizeof(T)) {
      exhausted_ = true;
      return false;
    }
    std::memcpy(&value, data_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return true;
  }
  void getText(std::string& text, std::size_t size) {
    if (exhausted_ || data_.size() - offset_ < size) {
      exhausted_ = true;
      return;
    }
    const char* start = reinterpret_cast<const char*>(data_.data() + offset_);
    text.assign(start, strnlen(start, size - 1));
    offset_ += size;
  }
  template <std::size_t N>
  void getChars(std::array<char, N>& chars) {
    if (get(chars)) chars[N - 1] = '\0';
  }

 private:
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

}  // namespace

std::string settingsFilePath(const std::string& configFolder) {
  const std::filesystem::path folder = std::filesystem::path(configFolder) / "Faltrix";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / SettingsFileName).string();
}

std::vector<uint8_t> encodeSettings(const ViewSettings& s) {
  Writer w;
  w.put(s.versionMajor);
  w.put(s.versionMinor);
  w.put(s.versionBuild);
  w.put(s.versionRevision);
  w.put(s.startCount);
  w.put(s.firstStartTime);
  w.put(s.currentStartTime);
  w.put(s.mainWindowPlacement);
  w.put(s.perspective);
  w.put(s.showBackfaces);
  w.put(s.wireframe);
  w.put(s.wireframeOverlay);
  w.put(s.showAxisSystem);
  w.put(s.backgroundColor);
  w.put(s.backgroundColorFloats);
  w.put(s.objectColor);
  w.put(s.objectColorFloats);
  w.put(s.highlightColor);
  w.put(s.highlightColorFloats);
  for (const TrackedColor& c : trackedInFileOrder(const_cast<ViewSettings&>(s))) {
    w.put(c.user);
    w.put(c.userFloats);
  }
  w.put(s.rotationSpeed);
  w.put(s.zoomSpeed);
  w.put(s.pointSize);
  w.put(s.lineWidth);
  w.put(s.edgeWidth);
  w.put(s.printCentered);
  w.put(s.printWhiteBackground);
  w.put(int32_t{0});  // reserved
  w.put(s.showStatisticsAfterOpen);
  w.put(s.messageAfterSave);
  w.put(s.pointTolerance);
  w.put(s.converterTolerance);
  w.put(s.saveFormat);
  w.put(s.saveFolderMode);
  w.putText(s.saveFolder, SaveFolderCapacity);
  w.put(s.fineGrid);
  w.put(s.showGridLabels);
  w.put(s.largeGridDigits);
  w.put(s.gridColorAuto);
  w.put(s.gridFont.faceName);
  w.put(s.gridFont.weight);
  w.put(s.gridFont.italic);
  w.put(s.gridFont.underline);
  w.put(s.gridFont.strikeOut);
  w.put(s.gridFont.charSet);
  w.put(s.normalLengthAuto);
  w.put(s.normalLengthUser);
  w.put(s.normalsColorAuto);
  w.put(s.boundaryEndPoints);
  w.put(s.isolatedEndPoints);
  w.put(s.boundaryColorsAuto);
  w.put(s.polygonSmoothing);
  w.put(s.colorSmoothing);
  w.put(s.colorShading);
  w.put(s.transparency);
  w.put(s.axisStyle);
  w.put(s.axisColorMode);
  w.put(s.brightColors);
  w.put(s.lineWidth);
  w.put(s.edgeWidth);
  w.put(s.pointSize);
  w.put(s.backfaceShading);
  w.put(s.crosshairCursor);
  w.put(s.material);
  w.put(s.materialActive);
  w.put(s.materialGroup);
  w.put(s.materialIndex);
  w.put(s.light);
  w.put(s.showCutLines);
  w.put(s.cutTransparency);
  w.put(s.cutStepCount);
  w.put(s.cutSliderOpen);
  w.put(s.cutLineColorAuto);
  w.put(s.cutLineColor.user);
  w.put(s.cutLineColor.userFloats);
  w.put(s.captionBlinkOff);
  return w.bytes();
}

void decodeSettings(const std::vector<uint8_t>& bytes, ViewSettings& s) {
  Reader r(bytes);
  r.get(s.versionMajor);
  r.get(s.versionMinor);
  r.get(s.versionBuild);
  r.get(s.versionRevision);
  r.get(s.startCount);
  ++s.startCount;
  r.get(s.firstStartTime);
  r.get(s.previousStartTime);
  WindowPlacement placement;
  if (r.get(placement)) {
    enforceMinimumSize(placement);
    s.mainWindowPlacement = placement;
    s.placementLoaded = true;
  }
  r.get(s.perspective);
  r.get(s.showBackfaces);
  r.get(s.wireframe);
  r.get(s.wireframeOverlay);
  r.get(s.showAxisSystem);
  r.get(s.backgroundColor);
  r.get(s.backgroundColorFloats);
  r.get(s.objectColor);
  r.get(s.objectColorFloats);
  r.get(s.highlightColor);
  r.get(s.highlightColorFloats);
  for (TrackedColor& c : trackedInFileOrder(s)) {
    r.get(c.user);
    r.get(c.userFloats);
  }
  r.get(s.rotationSpeed);
  r.get(s.zoomSpeed);
  r.get(s.pointSize);
  r.get(s.lineWidth);
  r.get(s.edgeWidth);
  r.get(s.printCentered);
  r.get(s.printWhiteBackground);
  int32_t reserved = 0;
  r.get(reserved);
  r.get(s.showStatisticsAfterOpen);
  r.get(s.messageAfterSave);
  r.get(s.pointTolerance);
  r.get(s.converterTolerance);
  r.get(s.saveFormat);
  r.get(s.saveFolderMode);
  r.getText(s.saveFolder, SaveFolderCapacity);
  r.get(s.fineGrid);
  r.get(s.showGridLabels);
  r.get(s.largeGridDigits);
  r.get(s.gridColorAuto);
  r.getChars(s.gridFont.faceName);
  r.get(s.gridFont.weight);
  r.get(s.gridFont.italic);
  r.get(s.gridFont.underline);
  r.get(s.gridFont.strikeOut);
  r.get(s.gridFont.charSet);
  r.get(s.normalLengthAuto);
  r.get(s.normalLengthUser);
  r.get(s.normalsColorAuto);
  r.get(s.boundaryEndPoints);
  r.get(s.isolatedEndPoints);
  r.get(s.boundaryColorsAuto);
  r.get(s.polygonSmoothing);
  r.get(s.colorSmoothing);
  r.get(s.colorShading);
  r.get(s.transparency);
  r.get(s.axisStyle);
  r.get(s.axisColorMode);
  r.get(s.brightColors);
  r.get(s.lineWidth);
  r.get(s.edgeWidth);
  r.get(s.pointSize);
  r.get(s.backfaceShading);
  r.get(s.crosshairCursor);
  if (r.get(s.material)) s.material.name.back() = '\0';
  r.get(s.materialActive);
  r.get(s.materialGroup);
  r.get(s.materialIndex);
  r.get(s.light);
  r.get(s.showCutLines);
  r.get(s.cutTransparency);
  r.get(s.cutStepCount);
  r.get(s.cutSliderOpen);
  r.get(s.cutLineColorAuto);
  r.get(s.cutLineColor.user);
  r.get(s.cutLineColor.userFloats);
  r.get(s.captionBlinkOff);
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
