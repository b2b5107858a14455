/*
 * Finds an input file's converter by matching its extension, without regard to case, against the
 * fixed table in table order. converterForPath first looks past a ".gz" ending and folds "vrml"
 * and "wrz" into "wrl", then calls converterForExtension.
 */
#include "convert/converter_registry.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "convert/conversion_paths.h"
#include "convert/format_converters.h"
#include "convert/scene_converters.h"

namespace faltrix {

namespace {

const std::array kConverters = {
    ConverterFormat{"off", "#!$", kProgressThreshold, CreateFailureText::Plain, parseOff},
    ConverterFormat{"obj", "#!$", kObjProgressThreshold, CreateFailureText::Plain, parseObj},
    ConverterFormat{"ply", "", kProgressThreshold, CreateFailureText::Plain, parsePly},
    ConverterFormat{"iv", "", kProgressThreshold, CreateFailureText::Scene, convertInventor},
    ConverterFormat{"wrl", "", kProgressThreshold, CreateFailureText::Scene, convertVrml97},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts keep bytes above 127 from reaching std::tolower as negative values, which it does
    // not accept.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

const ConverterFormat* converterForExtension(std::string_view extension) {
  for (const ConverterFormat& format : kConverters) {
    // The pointer refers into the static table, so it stays valid for the whole run.
    if (equalsIgnoringCase(format.defaultExtension, extension)) return &format;
  }
  return nullptr;
}

const ConverterFormat* converterForPath(const std::string& path) {
  std::string extension = extensionOf(path);
  // Dropping three characters removes ".gz": "a.wrl.gz" becomes "a.wrl", whose extension "wrl" is
  // then looked up.
  if (equalsIgnoringCase(extension, "gz")) extension = extensionOf(path.substr(0, path.size() - 3));
  if (equalsIgnoringCase(extension, "vrml") || equalsIgnoringCase(extension, "wrz")) {
    extension = "wrl";
  }
  return converterForExtension(extension);
}

}  // namespace faltrix
