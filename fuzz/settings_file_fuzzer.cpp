// Fuzz target: the settings file as the view reads it at its construction, then written back.
#include <cstdint>

#include "fuzz_scratch.h"
#include "viewcore/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace faltrix;
  const std::string path = fuzz::writeScratchFile(SettingsFileName, data, size);
  ViewSettings settings;
  loadViewSettings(settings, path, "/home/user/Documents/", 1'700'000'000);
  placementToApply(settings.mainWindowPlacement);
  encodeSettings(settings);
  return 0;
}
