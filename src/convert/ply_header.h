// The header of a Stanford PLY file: the format and every element with its properties in their
// declared types, so that the body can be read value by value whatever other programs put in it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/token_reader.h"

namespace faltrix {

enum class PlyFormat { Ascii = 1, BinaryLittleEndian = 2, BinaryBigEndian = 3 };

// Property types by their exact names: the PLY 1.0 names ("char" … "double") and their sized
// aliases ("int8" … "float64"); None for any other name.
enum class PlyType { None, Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };
PlyType plyTypeNamed(const char* name);
int plyTypeSize(PlyType type);  // bytes; 0 for None

struct PlyProperty {
  std::string name;
  bool list = false;
  PlyType type = PlyType::None;       // the value type, or the item type of a list
  PlyType countType = PlyType::None;  // the count type of a list
};

struct PlyElement {
  std::string name;
  std::int64_t count = 0;
  std::vector<PlyProperty> properties;
};

struct PlyHeader {
  PlyFormat format = PlyFormat::Ascii;
  // In the order their data is read: as declared, except that the vertex element is moved before
  // the face element, whose indices refer to it.
  std::vector<PlyElement> elements;
  std::size_t vertexElement = 0;                  // index into `elements`
  std::size_t faceElement = 0;                    // index into `elements`
  std::array<int, 3> coordinates = {-1, -1, -1};  // property index of x, y, z; -1 when absent
  int indexList = 0;  // property index of "vertex_indices" (or "vertex_index") in the face element

  const PlyElement& vertices() const { return elements[vertexElement]; }
  const PlyElement& faces() const { return elements[faceElement]; }
};

// Reads the header and leaves the reader at the first body byte. On failure returns the name of
// the failing step for the message: "ply", "format", "vertex" (no vertex element with a count of
// at least 3, or a property of unknown type in it), "face" (no face element with at least one
// face and a vertex index list, or a property of unknown type in any other element) or
// "end_header". `advance` runs after every token.
std::optional<std::string> readPlyHeader(TokenReader& reader, PlyHeader& header,
                                         const std::function<void()>& advance);

}  // namespace faltrix
