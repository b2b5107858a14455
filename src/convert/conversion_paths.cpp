/*
 * Splits paths at the last '/' only. A '.' counts as the extension's dot only when it lies after
 * that slash.
 */
#include "convert/conversion_paths.h"

namespace faltrix {

namespace {

// Position of the extension's '.' in the file name, or npos.
std::size_t extensionDot(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // Example: "dir.v2/model" has its last '.' before the slash, so it has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return std::string::npos;
  }
  return dot;
}

}  // namespace

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& path) {
  const std::size_t dot = extensionDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string withDefaultExtension(const std::string& path, std::string_view extension) {
  if (extensionDot(path) != std::string::npos) return path;
  return path + "." + std::string(extension);
}

std::string proposedOutputPath(const std::string& inputPath) {
  // Without a dot, substr(0, npos) keeps the whole path: "scene.wrl" and "scene" both give
  // "scene.stl".
  return inputPath.substr(0, extensionDot(inputPath)) + ".stl";
}

}  // namespace faltrix
