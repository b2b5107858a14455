// Stanford PLY: the header (ply_header.h), then the vertex records and the face index lists, in
// ASCII or binary of either byte order.
#include <algorithm>
#include <array>
#include <cmath>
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

// A value of type T stored in the file's byte order.
template <typename T>
T fromFile(const unsigned char* bytes, bool bigEndian) {
  unsigned char raw[sizeof(T)];
  std::copy_n(bytes, sizeof(T), raw);
  if (bigEndian) std::reverse(raw, raw + sizeof(T));
  T value;
  std::memcpy(&value, raw, sizeof value);
  return value;
}

// A binary value of the given type, its bytes in file order.
double binaryValue(const unsigned char* bytes, PlyType type, bool bigEndian) {
  switch (type) {
    case PlyType::Int8:
      return fromFile<std::int8_t>(bytes, bigEndian);
    case PlyType::UInt8:
      return fromFile<std::uint8_t>(bytes, bigEndian);
    case PlyType::Int16:
      return fromFile<std::int16_t>(bytes, bigEndian);
    case PlyType::UInt16:
      return fromFile<std::uint16_t>(bytes, bigEndian);
    case PlyType::Int32:
      return fromFile<std::int32_t>(bytes, bigEndian);
    case PlyType::UInt32:
      return fromFile<std::uint32_t>(bytes, bigEndian);
    case PlyType::Float32:
      return fromFile<float>(bytes, bigEndian);
    case PlyType::Float64:
      return fromFile<double>(bytes, bigEndian);
    case PlyType::None:
      break;
  }
  return 0;
}

// A count or index read as a value: a whole number in 0 … 2^31 - 1.
bool wholeNumber(double value, std::int64_t& number) {
  if (!(value >= 0) || value > 2147483647.0 || value != std::floor(value)) return false;
  number = static_cast<std::int64_t>(value);
  return true;
}

// The same for a binary count or index; integer types are checked without a detour through
// double, as every face reads several.
bool binaryWholeNumber(const unsigned char* bytes, PlyType type, bool bigEndian,
                       std::int64_t& number) {
  const auto inRange = [&number](std::int64_t value) {
    if (value < 0 || value > 2147483647) return false;
    number = value;
    return true;
  };
  switch (type) {
    case PlyType::UInt8:
      return inRange(bytes[0]);
    case PlyType::Int32:
      return inRange(fromFile<std::int32_t>(bytes, bigEndian));
    case PlyType::UInt32:
      return inRange(fromFile<std::uint32_t>(bytes, bigEndian));
    default:
      return wholeNumber(binaryValue(bytes, type, bigEndian), number);
  }
}

// The body read element by element in the header's order, every property in its declared type;
// only the vertex coordinates and the face index lists are kept. Reading ends after the faces.
class PlyBody {
 public:
  PlyBody(Conversion& conversion, const PlyHeader& header);

  // False at the (vertex list) error.
  bool read();

 private:
  bool ascii() const { return header_.format == PlyFormat::Ascii; }
  bool bigEndian() const { return header_.format == PlyFormat::BinaryBigEndian; }

  void readVertices();
  // A binary vertex of fixed size read at once; false at the end of the file.
  bool readBinaryRecord(const PlyElement& element, Point3f& point);
  bool readFaces();
  bool skipElement(const PlyElement& element);

  // One value of a property, or one item count of a list; false at the end of the file or (ASCII)
  // when the token is no number.
  bool readNumber(PlyType type, double& value);
  // The bytes of one binary value into bytes_; false at the end of the file.
  bool readBinary(PlyType type);
  // The item count of a list: a whole number of 0 or more.
  bool readCount(const PlyProperty& property, std::int64_t& count);
  // Reads a property that is not kept.
  bool skipProperty(const PlyProperty& property);
  // A face's vertex index list into corners_; its corner count or -1 at an error.
  int readIndexList(const PlyProperty& property);

  Conversion& conversion_;
  TokenReader& reader_;
  const PlyHeader& header_;
  char token_[kTokenCapacity];
  unsigned char bytes_[8];
  std::array<unsigned char, 8 * kMaxFaceCorners> block_;  // a binary index list or vertex record
  std::array<std::int32_t, kMaxFaceCorners> corners_;
  // A binary vertex element of single values that fits `block_` is read record by record: its
  // size and the offsets of x, y and z in it. Size 0: read value by value.
  std::size_t recordSize_ = 0;
  std::array<std::size_t, 3> recordOffsets_ = {};
};

PlyBody::PlyBody(Conversion& conversion, const PlyHeader& header)
    : conversion_(conversion), reader_(conversion.reader), header_(header) {
  if (ascii()) return;
  std::size_t size = 0;
  const std::vector<PlyProperty>& properties = header.vertices().properties;
  for (std::size_t p = 0; p < properties.size(); ++p) {
    if (properties[p].list) return;
    for (int axis = 0; axis < 3; ++axis)
      if (header.coordinates[axis] == static_cast<int>(p)) recordOffsets_[axis] = size;
    size += plyTypeSize(properties[p].type);
  }
  if (size <= block_.size()) recordSize_ = size;
}

bool PlyBody::read() {
  for (std::size_t e = 0; e < header_.elements.size(); ++e) {
    if (e == header_.vertexElement) {
      readVertices();
    } else if (e == header_.faceElement) {
      return readFaces();
    } else if (!skipElement(header_.elements[e])) {
      return false;
    }
  }
  return true;
}

bool PlyBody::readNumber(PlyType type, double& value) {
  if (ascii()) {
    const std::size_t length = reader_.nextToken(token_, sizeof token_);
    return length > 0 && parseDouble({token_, length}, value);
  }
  if (!readBinary(type)) return false;
  value = binaryValue(bytes_, type, bigEndian());
  return true;
}

bool PlyBody::readBinary(PlyType type) {
  const auto size = static_cast<std::size_t>(plyTypeSize(type));
  return reader_.readBytes(size, reinterpret_cast<char*>(bytes_), sizeof bytes_) == size;
}

bool PlyBody::readCount(const PlyProperty& property, std::int64_t& count) {
  double value = 0;
  if (ascii()) return readNumber(property.countType, value) && wholeNumber(value, count);
  return readBinary(property.countType) &&
         binaryWholeNumber(bytes_, property.countType, bigEndian(), count);
}

bool PlyBody::skipProperty(const PlyProperty& property) {
  std::int64_t items = 1;
  if (property.list && !readCount(property, items)) return false;
  if (ascii()) {
    for (std::int64_t i = 0; i < items; ++i)
      if (reader_.nextToken(token_, sizeof token_) == 0) return false;
    return true;
  }
  std::uint64_t bytes = static_cast<std::uint64_t>(items) * plyTypeSize(property.type);
  while (bytes > 0) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes, sizeof token_));
    if (reader_.readBytes(chunk, token_, sizeof token_) != chunk) return false;
    bytes -= chunk;
  }
  return true;
}

bool PlyBody::skipElement(const PlyElement& element) {
  for (std::int64_t i = 0; i < element.count; ++i) {
    for (const PlyProperty& property : element.properties)
      if (!skipProperty(property)) return false;
  }
  return true;
}

bool PlyBody::readBinaryRecord(const PlyElement& element, Point3f& point) {
  if (reader_.readBytes(recordSize_, reinterpret_cast<char*>(block_.data()), block_.size()) !=
      recordSize_) {
    return false;
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int p = header_.coordinates[axis];
    if (p >= 0) {
      point[axis] = static_cast<float>(binaryValue(block_.data() + recordOffsets_[axis],
                                                   element.properties[p].type, bigEndian()));
    }
  }
  return true;
}

void PlyBody::readVertices() {
  const PlyElement& element = header_.vertices();
  // A binary record of no bytes holds no coordinates; reading it would only fill the store with
  // origins.
  if (!ascii() && element.properties.empty()) return;
  if (recordSize_ > 0) {
    for (std::int64_t v = 0; v < element.count; ++v) {
      Point3f point{0, 0, 0};
      if (!readBinaryRecord(element, point)) return;
      conversion_.vertices.append(point);
      conversion_.advanceProgress();
    }
    return;
  }
  // Without properties a vertex line holds nothing, so the end of the file has to end the list.
  for (std::int64_t v = 0; v < element.count && reader_.isOpen(); ++v) {
    Point3f point{0, 0, 0};
    for (std::size_t p = 0; p < element.properties.size(); ++p) {
      const PlyProperty& property = element.properties[p];
      const auto axis = std::ranges::find(header_.coordinates, static_cast<int>(p));
      if (axis == header_.coordinates.end()) {
        // ASCII values that are not kept need not be numbers.
        if (!skipProperty(property)) return;
        continue;
      }
      double value = 0;
      if (!readNumber(property.type, value)) return;
      point[axis - header_.coordinates.begin()] = static_cast<float>(value);
    }
    // An ASCII vertex is one line; what follows its properties there is passed over.
    if (ascii()) reader_.restOfLine(token_, sizeof token_);
    conversion_.vertices.append(point);
    conversion_.advanceProgress();
  }
}

int PlyBody::readIndexList(const PlyProperty& property) {
  std::int64_t count = 0;
  // An ASCII face needs at least three corners; a binary one with fewer writes nothing.
  if (!readCount(property, count) || count > kMaxFaceCorners || (ascii() && count < 3)) return -1;
  const int size = plyTypeSize(property.type);
  const std::size_t bytes = static_cast<std::size_t>(count) * size;
  if (!ascii() &&
      reader_.readBytes(bytes, reinterpret_cast<char*>(block_.data()), block_.size()) != bytes) {
    return -1;
  }
  for (int k = 0; k < count; ++k) {
    std::int64_t index = -1;
    if (ascii()) {
      const std::size_t length = reader_.nextToken(token_, sizeof token_);
      if (length == 0 || !parseInteger({token_, length}, index)) return -1;
    } else if (!binaryWholeNumber(block_.data() + k * size, property.type, bigEndian(), index)) {
      return -1;
    }
    if (!conversion_.vertices.contains(index)) return -1;
    corners_[k] = static_cast<std::int32_t>(index);
  }
  return static_cast<int>(count);
}

bool PlyBody::readFaces() {
  const PlyElement& element = header_.faces();
  for (std::int64_t f = 0; f < element.count; ++f) {
    int corners = 0;
    for (std::size_t p = 0; p < element.properties.size(); ++p) {
      if (static_cast<int>(p) == header_.indexList) {
        corners = readIndexList(element.properties[p]);
        if (corners < 0) return false;
      } else if (!skipProperty(element.properties[p])) {
        return false;
      }
    }
    conversion_.emitPolygon(corners_.data(), corners);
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
  if (!conversion.vertices.reserve(static_cast<std::size_t>(header.vertices().count))) {
    return ParseResult{{conversion.outOfMemoryMessage()}, true};
  }

  if (!PlyBody(conversion, header).read()) {
    ParseResult brokenOff{{plyError(conversion, "vertex list")}, false};
    brokenOff.complete = false;
    return brokenOff;
  }
  return {};
}

}  // namespace faltrix
