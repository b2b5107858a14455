// Writes small STL fixtures into a temporary folder that disappears with the test.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/modelstore.h"

namespace faltrix::test {

struct Facet {
  Point3f normal;
  std::array<Point3f, 3> corners;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the entries in the folder, sorted: shows a temporary file left behind.
  std::vector<std::string> fileNames() const;

 private:
  std::string path_;
};

void writeTextFile(const std::string& path, const std::string& content);

// A binary STL file: the header (cut or zero-padded to 80 bytes), the count (the number of facets
// unless `statedCount` says otherwise) and the facets.
void writeBinaryStl(const std::string& path, const std::string& header,
                    const std::vector<Facet>& facets,
                    std::optional<uint32_t> statedCount = std::nullopt);

// An ASCII STL file whose numbers read back to the same floats.
void writeAsciiStl(const std::string& path, const std::string& title,
                   const std::vector<Facet>& facets);

// A closed, consistently oriented torus of 2 × ringSegments × tubeSegments facets.
std::vector<Facet> torusFacets(int ringSegments, int tubeSegments);

// The 12 facets of the closed, consistently oriented cube from (0,0,0) to (size,size,size).
std::vector<Facet> cubeFacets(float size = 1.0f);

}  // namespace faltrix::test
