#include "convert/ply_header.h"

#include <cstring>
#include <limits>

#include "convert/conversion.h"
#include "convert/number_text.h"

namespace faltrix {

PlyType plyTypeNamed(const char* name) {
  static constexpr struct {
    const char* name;
    PlyType type;
  } kTypes[] = {
      {"char", PlyType::Int8},      {"uchar", PlyType::UInt8},    {"int8", PlyType::Int8},
      {"uint8", PlyType::UInt8},    {"int16", PlyType::Int16},    {"uint16", PlyType::UInt16},
      {"int", PlyType::Int32},      {"int32", PlyType::Int32},    {"uint", PlyType::UInt32},
      {"uint32", PlyType::UInt32},  {"float", PlyType::Float32},  {"float32", PlyType::Float32},
      {"double", PlyType::Float64}, {"float64", PlyType::Float64}};
  for (const auto& entry : kTypes) {
    if (std::strcmp(entry.name, name) == 0) return entry.type;
  }
  return PlyType::None;
}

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

class HeaderTokens {
 public:
  HeaderTokens(TokenReader& reader, const std::function<void()>& advance)
      : reader_(reader), advance_(advance) {}

  // The next token; false at the end of the file.
  bool next() {
    const bool read = reader_.nextToken(token_, sizeof token_) > 0;
    advance_();
    return read;
  }
  bool is(const char* word) const { return std::strcmp(token_, word) == 0; }
  const char* text() const { return token_; }
  void skipLine() { reader_.restOfLine(token_, sizeof token_); }

  // Reads on to `word`, skipping "comment" lines; false at the end of the file.
  bool findWord(const char* word) {
    while (next()) {
      if (is("comment"))
        skipLine();
      else if (is(word))
        return true;
    }
    return false;
  }

  // Reads on to `element` followed by `name`, skipping "comment" and "obj_info" lines.
  bool findElement(const char* name) {
    while (next()) {
      if (is("comment") || is("obj_info")) {
        skipLine();
      } else if (is("element")) {
        if (!next()) return false;
        if (is(name)) return true;
      }
    }
    return false;
  }

  // The next token as a complete decimal count above `least` within 32 bits, or -1.
  std::int64_t count(std::int64_t least) {
    std::int64_t value = 0;
    if (!next() || !parseInteger(token_, value) || value <= least ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return -1;
    }
    return value;
  }

 private:
  TokenReader& reader_;
  const std::function<void()>& advance_;
  char token_[kTokenCapacity];
};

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

  if (!tokens.findElement("vertex")) return "vertex";
  header.vertexCount = tokens.count(2);
  if (header.vertexCount < 0) return "vertex";
  while (tokens.next()) {
    if (tokens.is("comment")) {
      tokens.skipLine();
      continue;
    }
    if (!tokens.is("property")) break;
    if (!tokens.next()) return "vertex";
    const PlyType type = plyTypeNamed(tokens.text());
    if (type == PlyType::None || !tokens.next()) return "vertex";
    ++header.propertyCount;
    const char* name = tokens.text();
    if (name[0] >= 'x' && name[0] <= 'z' && name[1] == '\0') {
      header.coordinates[name[0] - 'x'] = {header.propertyCount,
                                           static_cast<int>(header.recordSize), type};
    }
    header.recordSize += plyTypeSize(type);
  }

  reader.rewind();
  if (!tokens.findElement("face")) return "face";
  header.faceCount = tokens.count(0);
  if (header.faceCount < 0) return "face";
  if (!tokens.findWord("property")) return "face";
  if (!tokens.next() || !tokens.is("list")) return "face";
  if (!tokens.next() || (header.countType = plyTypeNamed(tokens.text())) == PlyType::None) {
    return "face";
  }
  if (!tokens.next() || (header.indexType = plyTypeNamed(tokens.text())) == PlyType::None) {
    return "face";
  }
  if (!tokens.next() || !tokens.is("vertex_indices")) return "face";

  reader.rewind();
  if (!tokens.findWord("end_header")) return "end_header";
  // The body begins after the line end of "end_header"; a CR LF pair counts as one line end.
  int c;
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
