// The two STL readers. Each either declines (the file is not of its kind; only modelTitle and
// missingNormalCount may have been touched) or accepts and fills the store: title, asciiFormat,
// shared points, triangles with unit normals (missing ones computed and counted), degenerate
// triangles removed, bounding box. The analysis proper runs afterwards (load pipeline).
// Both expect an emptied store with pointTolerance 0. Facets beyond MaxTriangles triangles or
// MaxPoints raw corners are dropped silently.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix {

// ASCII STL: the first non-empty line begins with "solid" (any case); lines beginning with
// "facet" and "vertex" give the facets. Opens the progress bar for files of 6,000,000 bytes or
// more and leaves it open for the analysis.
bool readAsciiStl(CFaltrixDoc& doc, const std::string& path);

// Binary STL: 80-byte header, unsigned 32-bit count n, n facets of 50 bytes, and nothing else.
// Opens the progress bar from 30,000 facets on and leaves it open for the analysis.
bool readBinaryStl(CFaltrixDoc& doc, const std::string& path);

}  // namespace faltrix
