// The settings file "Faltrix075.cfg": 100 little-endian fields, 851 bytes, no header or checksum.
// Read once when the view is built and written once when it goes away. The last field, the
// headlight choice, came later: a file of the first 847 bytes loads with its default, and a reader
// of the older length ignores it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewcore/viewsettings.h"

namespace faltrix {

inline constexpr std::size_t SettingsFileSize = 851;
inline constexpr const char* SettingsFileName = "Faltrix075.cfg";

// "<configFolder>/Faltrix/Faltrix075.cfg"; creates the folder "Faltrix" (failures are ignored:
// the file then simply cannot be opened).
std::string settingsFilePath(const std::string& configFolder);

// The file image of the settings, exactly SettingsFileSize bytes; offset 28 holds
// currentStartTime. Bytes after the terminators of saveFolder and the font name are zero.
std::vector<uint8_t> encodeSettings(const ViewSettings& settings);

// Reads the fields of `bytes` in file order into `settings`; the first field that the data does
// not cover and all later ones keep their values. The file is not trusted: a value outside its
// range (a flag other than 0 or 1, a colour above 0xFFFFFF, a NaN or a colour channel outside
// 0 … 1, a width, speed, style or count beyond what the dialogs offer, a start count that cannot
// grow, window coordinates beyond ±1,000,000) keeps its field's value, the default; a bad
// placement counts as absent, a bad material or light record is replaced whole. Increments
// startCount after the header, widens the normal window rectangle to 640 × 480, keeps the text
// fields terminated, takes offset 28 into previousStartTime and sets settingsLoaded. A placement
// record cut short counts as absent.
void decodeSettings(const std::vector<uint8_t>& bytes, ViewSettings& settings);

// The whole load of the view's construction: defaults already set in `settings`; derived colours,
// saveFolder from `documentsFolder`, the file at `path` if it can be read (else firstStartTime :=
// now), the Documents folder again in mode 1, derived colours and backfaceOffset.
void loadViewSettings(ViewSettings& settings, const std::string& path,
                      const std::string& documentsFolder, int64_t now);

// Writes the file (truncating it). Returns false when it cannot be written; callers stay silent.
bool saveViewSettings(const ViewSettings& settings, const std::string& path);

}  // namespace faltrix
