/*
 * Reads a PLY header token by token into PlyHeader, then checks it and prepares it for the body
 * reader. After the "ply" and format lines, element and property declarations are collected until
 * end_header; comment and obj_info lines are skipped, and other words are passed over one token at
 * a time. Validation then picks the vertex and face elements, moves the vertex element before the
 * face element, and records the coordinate properties and the face index list. Last, it consumes
 * the line end after end_header. plyTypeNamed and plyTypeSize give each property the type and byte
 * size the body reader uses.
 */
#include "convert/ply_header.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "convert/conversion.h"
#include "convert/number_text.h"

namespace faltrix {

// Linear search over exact, case-sensitive names: "uint8" gives UInt8, while "UINT8" or "uint64"
// gives None.
PlyType plyTypeNamed(const char* name) {
  static constexpr struct {
    const char* name;
    PlyType type;
  } kTypes[] = {
      {"char", PlyType::Int8},      {"uchar", PlyType::UInt8},     {"int8", PlyType::Int8},
      {"short", PlyType::Int16},    {"ushort", PlyType::UInt16},   {"uint8", PlyType::UInt8},
      {"int16", PlyType::Int16},    {"uint16", PlyType::UInt16},   {"int", PlyType::Int32},
      {"int32", PlyType::Int32},    {"uint", PlyType::UInt32},     {"uint32", PlyType::UInt32},
      {"float", PlyType::Float32},  {"float32", PlyType::Float32}, {"double", PlyType::Float64},
      {"float64", PlyType::Float64}};
  for (const auto& entry : kTypes) {
    if (std::strcmp(entry.name, name) == 0) return entry.type;
  }
  return PlyType::None;
}

// Byte size of one binary value; a None type gives 0, which is why knownTypes refuses such
// properties.
int plyTypeSize(PlyType type) {
  switch (type) {
    case PlyType::Int8:
    case PlyType::UInt8:
      return 1;
    case PlyType::Int16:
    case PlyType::UInt16:
      return 2;
    case PlyType::Int32:
    case PlyType::UInt32:
    case PlyType::Float32:
      return 4;
    case PlyType::Float64:
      return 8;
    case PlyType::None:
      break;
  }
  return 0;
}

namespace {

// Keeps the last token read; is() and text() refer to it until the next call of next() or
// skipLine(). It holds a reference to advance, so that function must outlive the object.
class HeaderTokens {
 public:
  HeaderTokens(TokenReader& reader, const std::function<void()>& advance)
      : reader_(reader), advance_(advance) {}

  // The next token; false at the end of the file.
  bool next() {
    const bool read = reader_.nextToken(token_, sizeof token_) > 0;
    // The progress callback runs even when no token was left.
    advance_();
    return read;
  }
  bool is(const char* word) const { return std::strcmp(token_, word) == 0; }
  const char* text() const { return token_; }
  // Overwrites the current token with the rest of the line.
  void skipLine() { reader_.restOfLine(token_, sizeof token_); }

 private:
  TokenReader& reader_;
  const std::function<void()>& advance_;
  char token_[kTokenCapacity];
};

// The position of the first element named `name`, or npos.
std::size_t findElement(const std::vector<PlyElement>& elements, std::string_view name) {
  // Only the first element with the name counts; later ones with the same name are read as
  // ordinary elements.
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (elements[i].name == name) return i;
  return std::string::npos;
}

bool knownTypes(const PlyElement& element) {
  for (const PlyProperty& property : element.properties) {
    // A list whose item or count type is unknown makes the whole element unreadable.
    if (property.type == PlyType::None || (property.list && property.countType == PlyType::None))
      return false;
  }
  return true;
}

// The index list of a face element, or -1.
int findIndexList(const PlyElement& faces) {
  for (std::size_t i = 0; i < faces.properties.size(); ++i) {
    const PlyProperty& property = faces.properties[i];
    // A non-list property with one of these names is passed over.
    if (property.list && (property.name == "vertex_indices" || property.name == "vertex_index"))
      return static_cast<int>(i);
  }
  return -1;
}

// Reads "property <type> <name>" or "property list <count type> <item type> <name>" after the
// word "property"; an unknown type is kept as None. False at the end of the file.
bool readProperty(HeaderTokens& tokens, PlyElement& element) {
  PlyProperty property;
  // Every false return here means the tokens ran out partway through the declaration.
  if (!tokens.next()) return false;
  if (tokens.is("list")) {
    property.list = true;
    if (!tokens.next()) return false;
    property.countType = plyTypeNamed(tokens.text());
    if (!tokens.next()) return false;
  }
  // For a list, this is the item type.
  property.type = plyTypeNamed(tokens.text());
  if (!tokens.next()) return false;
  property.name = tokens.text();
  element.properties.push_back(std::move(property));
  return true;
}

}  // namespace

std::optional<std::string> readPlyHeader(TokenReader& reader, PlyHeader& header,
                                         const std::function<void()>& advance) {
  HeaderTokens tokens(reader, advance);
  if (!tokens.next() || !tokens.is("ply")) return "ply";
  if (!tokens.next() || !tokens.is("format") || !tokens.next()) return "format";
  if (tokens.is("ascii")) {
    header.format = PlyFormat::Ascii;
  } else if (tokens.is("binary_little_endian")) {
    header.format = PlyFormat::BinaryLittleEndian;
  } else if (tokens.is("binary_big_endian")) {
    header.format = PlyFormat::BinaryBigEndian;
  } else {
    return "format";
  }

  std::vector<PlyElement>& elements = header.elements;
  bool ended = false;
  // The loop ends at end_header or at the end of the file; a "property" before any element is
  // ignored.
  while (!ended && tokens.next()) {
    if (tokens.is("comment") || tokens.is("obj_info")) {
      tokens.skipLine();
    } else if (tokens.is("end_header")) {
      ended = true;
    } else if (tokens.is("element")) {
      // A break leaves ended false, but the element checks below run first and may report their
      // own step instead of "end_header".
      if (!tokens.next()) break;
      PlyElement element;
      element.name = tokens.text();
      std::int64_t count = 0;
      if (!tokens.next()) break;
      // Counts index 32-bit vertex numbers; anything else cannot be read and is refused below.
      element.count = parseInteger(tokens.text(), count) && count >= 0 &&
                              count <= std::numeric_limits<std::int32_t>::max()
                          ? count
                          : -1;
      elements.push_back(std::move(element));
    } else if (tokens.is("property") && !elements.empty()) {
      if (!readProperty(tokens, elements.back())) break;
    }
  }

  // The order of the checks decides which step is reported: vertex, then face, then the types and
  // counts of all elements, then the index list, then end_header.
  std::size_t vertex = findElement(elements, "vertex");
  if (vertex == std::string::npos || elements[vertex].count < 3 || !knownTypes(elements[vertex]))
    return "vertex";
  std::size_t face = findElement(elements, "face");
  if (face == std::string::npos || elements[face].count < 1) return "face";
  for (const PlyElement& element : elements) {
    if (element.count < 0 || !knownTypes(element)) return "face";
  }
  header.indexList = findIndexList(elements[face]);
  if (header.indexList < 0) return "face";
  if (!ended) return "end_header";

  // Example: elements [face, a, vertex] with face 0 and vertex 2 become [vertex, face, a]; vertex
  // becomes 0 and face 1, and the elements in between keep their order after the face.
  if (face < vertex) {
    std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(face),
                elements.begin() + static_cast<std::ptrdiff_t>(vertex),
                elements.begin() + static_cast<std::ptrdiff_t>(vertex) + 1);
    vertex = face++;
  }
  header.vertexElement = vertex;
  header.faceElement = face;
  const std::vector<PlyProperty>& properties = elements[vertex].properties;
  // Non-list properties named exactly "x", "y" or "z" become coordinates; a later property with
  // the same name replaces an earlier one.
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const std::string& name = properties[i].name;
    if (!properties[i].list && name.size() == 1 && name[0] >= 'x' && name[0] <= 'z')
      header.coordinates[name[0] - 'x'] = static_cast<int>(i);
  }

  // The body begins after the line end of "end_header"; a CR LF pair counts as one line end.
  int c;
  // Consumes bytes up to and including the first line end; any other bytes still on the end_header
  // line are dropped. The loop stops at the end of the file, where peekByte is negative.
  while ((c = reader.peekByte()) >= 0) {
    char byte;
    reader.readBytes(1, &byte, 1);
    if (c == '\n') break;
    if (c == '\r') {
      if (reader.peekByte() == '\n') reader.readBytes(1, &byte, 1);
      break;
    }
  }
  return std::nullopt;
}

}  // namespace faltrix
