// The STL writers: every triangle of the store (hidden ones included) in the store's order.
#pragma once

#include "model/modelstore.h"
#include "model/replacing_file.h"

namespace faltrix {

// Binary STL, little-endian: an 80-byte header (the title cut at 80 characters, padded with
// blanks, no terminating zero), the triangle count, and 50 bytes per triangle (normal, corners 0,
// 1 and 2, attribute word 0). No progress display.
void writeBinaryStl(const CFaltrixDoc& doc, ReplacingFile& out);

// ASCII STL with CR LF line ends and "%e" numbers (C locale whatever the process locale is):
// "solid <title>", the facets, and "endsolid <second word of the title>" or a bare "endsolid"
// when the title has fewer than two words. Above 29,999 triangles a progress bar
// "ASCII Datei wird geschrieben ..." advances one percent at a time.
void writeAsciiStl(CFaltrixDoc& doc, ReplacingFile& out);

}  // namespace faltrix
