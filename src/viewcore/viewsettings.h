// ViewSettings: every display, interaction and workflow option of the view, with its default.
// The record is persisted by settings_file.h; colours are 0x00BBGGRR values (red in the low byte)
// with float copies (channel / 255) where OpenGL needs them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace faltrix {

using ColorRef = uint32_t;
using ColorFloats = std::array<float, 3>;  // red, green, blue in 0 … 1

constexpr ColorRef makeColor(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColorRef c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(ColorRef c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(ColorRef c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
ColorFloats colorFloats(ColorRef c);

// The main window's placement (the 44-byte record of the settings file; all 32-bit).
struct WindowPlacement {
  int32_t length = 44;
  int32_t flags = 0;
  int32_t showCmd = 1;  // 1 normal, 2 minimised, 3 maximised, 7 minimised not active, 9 restore
  int32_t minX = -1, minY = -1, maxX = -1, maxY = -1;
  int32_t normalLeft = 0, normalTop = 0, normalRight = 0, normalBottom = 0;
};
inline constexpr int32_t ShowNormal = 1;
inline constexpr int32_t ShowMinimized = 2;
inline constexpr int32_t ShowMaximized = 3;
inline constexpr int32_t ShowMinNoActive = 7;
inline constexpr int32_t ShowRestore = 9;

// Widens a normal rectangle narrower than 640 or lower than 480, keeping left and top.
void enforceMinimumSize(WindowPlacement& placement);
// The placement to apply at the first paint: a minimised show state comes back restored.
WindowPlacement placementToApply(const WindowPlacement& saved);

// The label font of the coordinate grid, in the LOGFONT layout of the settings file.
struct GridFont {
  int32_t height = -16, width = 0, escapement = 0, orientation = 0, weight = 400;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
  uint8_t outPrecision = 3, clipPrecision = 2, quality = 1, pitchAndFamily = 0x22;
  std::array<char, 32> faceName{'A', 'r', 'i', 'a', 'l'};
};

// 104 bytes in the settings file.
struct MaterialRecord {
  std::array<float, 4> ambient{0.8f, 0.8f, 0.8f, 0.0f};
  std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<float, 4> specular{0.1f, 0.1f, 0.1f, 1.0f};
  std::array<float, 4> emission{0.0f, 0.0f, 0.0f, 1.0f};
  float shininess = 89.6f;
  int32_t group = -1;
  std::array<char, 32> name{'D', 'e', 'f', 'a', 'u', 'l', 't'};
};

// 48 bytes in the settings file.
struct LightRecord {
  std::array<float, 4> ambient{0.3f, 0.3f, 0.3f, 1.0f};
  std::array<float, 4> diffuse{0.5f, 0.5f, 0.5f, 1.0f};
  std::array<float, 4> specular{1.0f, 1.0f, 1.0f, 1.0f};
};

// A colour the user may set or leave to the automatic contrast colour.
struct TrackedColor {
  ColorRef user = 0;
  ColorFloats userFloats{};
  ColorRef autoValue = 0;  // not persisted
  ColorFloats autoFloats{};
  void setUser(ColorRef c) {
    user = c;
    userFloats = colorFloats(c);
  }
};

inline constexpr std::size_t SaveFolderCapacity = 260;  // bytes in the file, terminator included

struct ViewSettings {
  // Bookkeeping.
  int32_t versionMajor = 0, versionMinor = 7, versionBuild = 5, versionRevision = 0;
  int32_t startCount = 1;
  int64_t firstStartTime = 0;     // seconds since 1970 UTC
  int64_t currentStartTime = 0;   // written at offset 28
  int64_t previousStartTime = 0;  // read from offset 28
  WindowPlacement mainWindowPlacement;
  bool placementLoaded = false;  // the file held a complete placement record
  bool settingsLoaded = false;   // not persisted

  // Display switches (bytes in the file).
  uint8_t perspective = 0;
  uint8_t showBackfaces = 1;
  uint8_t wireframe = 0;
  uint8_t wireframeOverlay = 0;
  uint8_t showAxisSystem = 1;
  uint8_t crosshairCursor = 1;
  uint8_t captionBlinkOff = 0;

  // Colours.
  ColorRef backgroundColor = 0x000000;
  ColorFloats backgroundColorFloats{};
  ColorRef objectColor = 0xD2D2D2;
  ColorFloats objectColorFloats{};
  ColorRef highlightColor = 0x4B4BFF;
  ColorFloats highlightColorFloats{};
  TrackedColor gridColor, normalsColor, boundaryColor, isolatedBoundaryColor, cutLineColor;
  int32_t gridColorAuto = 1, normalsColorAuto = 1, boundaryColorsAuto = 1, cutLineColorAuto = 1;
  std::array<ColorRef, 16> customColors{0x3C1E00, 0x460600, 0x0B0B2D, 0x070742, 0x727272, 0x303030,
                                        0x000028, 0x112B1F, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

  // Graphics defaults.
  int32_t polygonSmoothing = 0, colorSmoothing = 1, colorShading = 1, transparency = 0;
  int32_t axisStyle = 0, axisColorMode = 0, brightColors = 0;
  int32_t pointSize = 5, lineWidth = 1, edgeWidth = 1;
  int32_t backfaceShading = 0;  // 0 darkened, 1 normal, 2 brightened
  float backfaceOffset = -0.15f;

  // Dynamic views: 0 slow, 1 normal, 2 fast.
  int32_t rotationSpeed = 1, zoomSpeed = 1;

  // Coordinate grid.
  int32_t fineGrid = 0, showGridLabels = 1, largeGridDigits = 0;
  int32_t showGrid = 0;  // not persisted; off again for every new model
  GridFont gridFont;

  // Normals and boundary segments display.
  int32_t normalLengthAuto = 1;
  double normalLengthUser = 0.0;
  double normalLength = 10.0;  // not persisted
  int32_t boundaryEndPoints = 1, isolatedEndPoints = 0;

  // Material and light.
  MaterialRecord material;
  int32_t materialActive = 0, materialGroup = 0, materialIndex = 0;
  LightRecord light;
  // 0: the light stands above left of the eye; 1: along the line of sight (a headlight).
  int32_t headlight = 0;

  // Planar cuts.
  int32_t showCutLines = 1, cutTransparency = 0, cutStepCount = 100, cutSliderOpen = 0;

  // Output and workflow.
  int32_t printCentered = 1, printWhiteBackground = 1;
  int32_t showStatisticsAfterOpen = 1, messageAfterSave = 1;
  int32_t saveFormat = 2;      // 0 binary, 1 ASCII, 2 keep the format of the opened file
  int32_t saveFolderMode = 1;  // 0 overwrite, 1 Documents folder, 2 chosen folder
  std::string saveFolder;      // at most SaveFolderCapacity - 1 bytes in the file
  float pointTolerance = 0.0f;
  double converterTolerance = 0.05;

  // Fills the float copies and the five automatic colours; a user colour still equal to its old
  // automatic value follows the new one. Call after changing background, object or highlight
  // colour, the material or backfaceShading.
  void updateDerivedColors();
  // backfaceOffset from backfaceShading: -0.15, 0.0 or +0.075.
  void updateBackfaceOffset();
};

// The Documents folder with a trailing "/" ("" stays "/").
std::string withTrailingSlash(std::string folder);

}  // namespace faltrix
