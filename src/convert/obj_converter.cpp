// Alias/Wavefront OBJ: one-character commands "v" (a position) and "f" (a face of vertex
// numbers); every other token is skipped. Faces cut at a vertex number outside the vertices read
// are counted for the frame's loss warning.
#include <array>

#include "convert/format_converters.h"
#include "convert/number_text.h"

namespace faltrix {

namespace {

// The first character with A to Z folded to lower case, whatever the process locale.
char lowerFirst(const char* token) {
  const char c = token[0];
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

ParseResult parseObj(Conversion& conversion) {
  if (!conversion.createOutput()) return ParseResult{{}, false};
  VertexStore& vertices = conversion.vertices;
  if (!vertices.reserve(kConverterPointCapacity)) {
    return ParseResult{{conversion.outOfMemoryMessage()}, true};
  }
  conversion.startProgress();

  TokenReader& reader = conversion.reader;
  char token[kTokenCapacity];
  std::array<std::int32_t, kMaxFaceCorners> corners;
  std::size_t length = 0;
  bool lookAhead = false;  // the token that ended a face is the next command
  while (lookAhead || (length = reader.nextToken(token, sizeof token)) > 0) {
    lookAhead = false;
    conversion.advanceProgress();
    if (length != 1) continue;
    const char command = lowerFirst(token);
    if (command == 'v' && vertices.size() < vertices.capacity()) {
      Point3f point;
      for (float& coordinate : point) {
        length = reader.nextToken(token, sizeof token);
        if (length == 0) return {};
        coordinate = static_cast<float>(leadingDouble({token, length}));
      }
      if (!vertices.append(point)) return ParseResult{{conversion.outOfMemoryMessage()}, true};
    } else if (command == 'f') {
      int count = 0;
      while ((length = reader.nextToken(token, sizeof token)) > 0) {
        conversion.advanceProgress();
        if (const char first = lowerFirst(token); first >= 'a' && first <= 'z') {
          lookAhead = true;
          break;
        }
        if (token[0] == '/') token[0] = ' ';
        // Vertex numbers count from 1; negative ones count back from the last vertex read.
        const std::int64_t number = leadingInteger({token, length});
        const std::int64_t index =
            number < 0 ? static_cast<std::int64_t>(vertices.size()) + number : number - 1;
        // A face cut here loses geometry the file meant to have: reported, not silent.
        if (number == 0 || !vertices.contains(index)) {
          ++conversion.losses.badIndexFaces;
          break;
        }
        // A face is cut after its 1000th corner; the corners beyond are skipped.
        if (count == kMaxFaceCorners) {
          ++conversion.losses.oversizedFaces;
          break;
        }
        corners[count++] = static_cast<std::int32_t>(index);
      }
      conversion.emitPolygon(corners.data(), count);
    }
  }
  return {};
}

}  // namespace faltrix
