// The header of a Stanford PLY file as far as the converter needs it: format, the vertex element
// with the places of x, y and z, and the face element's vertex index list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "convert/token_reader.h"

namespace faltrix {

enum class PlyFormat { Ascii = 1, BinaryLittleEndian = 2, BinaryBigEndian = 3 };

// Property types by their exact names ("char" to "float64"); None for any other name.
enum class PlyType { None, Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };
PlyType plyTypeNamed(const char* name);
int plyTypeSize(PlyType type);  // bytes; 0 for None

struct PlyCoordinate {
  int ordinal = -1;  // 1-based among the vertex properties; -1 when absent
  int offset = 0;    // bytes into a binary vertex record
  PlyType type = PlyType::None;
};

struct PlyHeader {
  PlyFormat format = PlyFormat::Ascii;
  std::int64_t vertexCount = 0;
  int propertyCount = 0;
  std::int64_t recordSize = 0;               // bytes of one binary vertex record
  std::array<PlyCoordinate, 3> coordinates;  // x, y, z
  std::int64_t faceCount = 0;
  PlyType countType = PlyType::None;
  PlyType indexType = PlyType::None;
};

// Reads the header and leaves the reader at the first body byte. On failure returns the name of
// the failing step for the message: "ply", "format", "vertex", "face" or "end_header"; the end
// of the file counts as a failure of the step being read. `advance` runs after every token.
std::optional<std::string> readPlyHeader(TokenReader& reader, PlyHeader& header,
                                         const std::function<void()>& advance);

}  // namespace faltrix
