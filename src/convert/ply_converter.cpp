// Stanford PLY: the header (ply_header.h), then the vertex records and the face index lists, in
// ASCII or binary of either byte order.
#include <algorithm>
#include <array>
#include <cstring>

#include "convert/format_converters.h"
#include "convert/number_text.h"
#include "convert/ply_header.h"

namespace faltrix {

namespace {

Message plyError(const Conversion& conversion, const std::string& step) {
  return errorMessage("Strukturfehler (" + step + ") in Datei:\r\n" + conversion.inputName(),
                      "Fehler beim Lesen der Datei");
}

// A binary value of the given type, its bytes in file order.
double binaryValue(const unsigned char* bytes, PlyType type, bool bigEndian) {
  unsigned char raw[8];
  const int size = plyTypeSize(type);
  std::copy_n(bytes, size, raw);
  if (bigEndian) std::reverse(raw, raw + size);
  const auto as = [&raw]<typename T>(T value) {
    std::memcpy(&value, raw, sizeof value);
    return static_cast<double>(value);
  };
  switch (type) {
    case PlyType::Int8:
      return as(std::int8_t{});
    case PlyType::UInt8:
      return as(std::uint8_t{});
    case PlyType::Int16:
      return as(std::int16_t{});
    case PlyType::UInt16:
      return as(std::uint16_t{});
    case PlyType::Int32:
      return as(std::int32_t{});
    case PlyType::UInt32:
      return as(std::uint32_t{});
    case PlyType::Float32:
      return as(float{});
    case PlyType::Float64:
      return as(double{});
    case PlyType::None:
      break;
  }
  return 0;
}

// An index or count read from a binary list; values that are no integer are refused as -1.
std::int64_t binaryInteger(const unsigned char* bytes, PlyType type, bool bigEndian) {
  const double value = binaryValue(bytes, type, bigEndian);
  if (!(value >= 0) || value > 2147483647.0 || value != static_cast<std::int64_t>(value)) {
    return -1;
  }
  return static_cast<std::int64_t>(value);
}

class PlyBody {
 public:
  PlyBody(Conversion& conversion, const PlyHeader& header)
      : conversion_(conversion), reader_(conversion.reader), header_(header) {}

  void readAsciiVertices();
  void readBinaryVertices();
  // False at the (vertex list) error.
  bool readAsciiFaces();
  bool readBinaryFaces();

 private:
  bool bigEndian() const { return header_.format == PlyFormat::BinaryBigEndian; }

  Conversion& conversion_;
  TokenReader& reader_;
  const PlyHeader& header_;
  char token_[kTokenCapacity];
  unsigned char record_[TokenReader::kBufferSize];
  std::array<std::int32_t, kMaxFaceCorners> corners_;
};

void PlyBody::readAsciiVertices() {
  // Without properties a vertex line holds nothing, so the end of the file has to end the list.
  for (std::int64_t v = 0; v < header_.vertexCount && reader_.isOpen(); ++v) {
    Point3f point{0, 0, 0};
    for (int ordinal = 1; ordinal <= header_.propertyCount; ++ordinal) {
      if (reader_.nextToken(token_, sizeof token_) == 0) return;
      conversion_.advanceProgress();
      for (int axis = 0; axis < 3; ++axis) {
        if (header_.coordinates[axis].ordinal != ordinal) continue;
        double value = 0;
        if (!parseDouble(token_, value)) return;
        point[axis] = static_cast<float>(value);
      }
    }
    reader_.restOfLine(token_, sizeof token_);
    conversion_.vertices.append(point);
  }
}

void PlyBody::readBinaryVertices() {
  const std::size_t size = static_cast<std::size_t>(header_.recordSize);
  // A record of no bytes holds no coordinates; reading it would only fill the store with origins.
  if (size == 0) return;
  for (std::int64_t v = 0; v < header_.vertexCount; ++v) {
    if (reader_.readBytes(size, reinterpret_cast<char*>(record_), sizeof record_) != size) return;
    Point3f point{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
      const PlyCoordinate& coordinate = header_.coordinates[axis];
      if (coordinate.ordinal < 0) continue;
      point[axis] = static_cast<float>(
          binaryValue(record_ + coordinate.offset, coordinate.type, bigEndian()));
    }
    conversion_.vertices.append(point);
    conversion_.advanceProgress();
  }
}

bool PlyBody::readAsciiFaces() {
  for (std::int64_t f = 0; f < header_.faceCount; ++f) {
    std::int64_t count = 0;
    if (reader_.nextToken(token_, sizeof token_) == 0 || !parseInteger(token_, count) ||
        count < 3 || count > kMaxFaceCorners) {
      return false;
    }
    for (int k = 0; k < count; ++k) {
      std::int64_t index = 0;
      if (reader_.nextToken(token_, sizeof token_) == 0 || !parseInteger(token_, index) ||
          !conversion_.vertices.contains(index)) {
        return false;
      }
      corners_[k] = static_cast<std::int32_t>(index);
    }
    conversion_.emitPolygon(corners_.data(), static_cast<int>(count));
    conversion_.advanceProgress();
  }
  return true;
}

bool PlyBody::readBinaryFaces() {
  const int countSize = plyTypeSize(header_.countType);
  const int indexSize = plyTypeSize(header_.indexType);
  for (std::int64_t f = 0; f < header_.faceCount; ++f) {
    if (reader_.readBytes(countSize, reinterpret_cast<char*>(record_), sizeof record_) !=
        static_cast<std::size_t>(countSize)) {
      return false;
    }
    const std::int64_t count = binaryInteger(record_, header_.countType, bigEndian());
    if (count < 0 || count > kMaxFaceCorners) return false;
    const std::size_t bytes = static_cast<std::size_t>(count * indexSize);
    if (bytes > sizeof record_ ||
        reader_.readBytes(bytes, reinterpret_cast<char*>(record_), sizeof record_) != bytes) {
      return false;
    }
    for (int k = 0; k < count; ++k) {
      const std::int64_t index =
          binaryInteger(record_ + k * indexSize, header_.indexType, bigEndian());
      if (!conversion_.vertices.contains(index)) return false;
      corners_[k] = static_cast<std::int32_t>(index);
    }
    conversion_.emitPolygon(corners_.data(), static_cast<int>(count));
    conversion_.advanceProgress();
  }
  return true;
}

}  // namespace

ParseResult parsePly(Conversion& conversion) {
  conversion.reader.setCharacterSets(kConverterSeparators, "", "");
  if (!conversion.createOutput()) return ParseResult{{}, false};
  conversion.startProgress();

  PlyHeader header;
  const std::optional<std::string> failedStep =
      readPlyHeader(conversion.reader, header, [&conversion] { conversion.advanceProgress(); });
  if (failedStep) return ParseResult{{plyError(conversion, *failedStep)}, false, true};
  if (!conversion.vertices.reserve(static_cast<std::size_t>(header.vertexCount))) {
    return ParseResult{{conversion.outOfMemoryMessage()}, true};
  }

  PlyBody body(conversion, header);
  bool facesRead;
  if (header.format == PlyFormat::Ascii) {
    body.readAsciiVertices();
    facesRead = body.readAsciiFaces();
  } else {
    body.readBinaryVertices();
    facesRead = body.readBinaryFaces();
  }
  if (!facesRead) return ParseResult{{plyError(conversion, "vertex list")}, false};
  return {};
}

}  // namespace faltrix
