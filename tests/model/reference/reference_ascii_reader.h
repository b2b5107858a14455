// The ASCII STL reading of earlier versions, kept to check the faster one against: every line is
// folded by StlLineReader::readLine, split into words and converted with from_chars or strtod,
// on one thread. Reads a file that starts with a "solid" line into an emptied store as
// readAsciiStl does (title, facets, normals, progress bar, point merge); declines any other.
#pragma once

#include <string>

#include "model/stl_reader.h"

namespace faltrix::test {

StlReadResult referenceReadAsciiStl(CFaltrixDoc& doc, const std::string& path);

}  // namespace faltrix::test
