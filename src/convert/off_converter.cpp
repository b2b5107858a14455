// Princeton OFF: "OFF", the vertex, face and edge counts, the vertices, then faces given as a
// corner count followed by vertex indices.
#include <strings.h>

#include <array>
#include <cstring>
#include <limits>

#include "convert/format_converters.h"
#include "convert/number_text.h"

namespace faltrix {

namespace {

// Second text passed with every structure error built by structureError.
constexpr char kReadError[] = "Fehler beim Lesen der Datei";

// Names the failed step in parentheses, followed by the input's name on the next line.
Message structureError(const Conversion& conversion, const char* what) {
  return errorMessage(
      std::string("Strukturfehler (") + what + ") in Datei:\r\n" + conversion.inputName(),
      kReadError);
}

// Wraps one message in a result with finalMessage cleared; each early return of parseOff uses it,
// except the one for a failed createOutput.
ParseResult endWithout(Message message) {
  ParseResult result;
  result.messages.push_back(std::move(message));
  result.finalMessage = false;
  return result;
}

// Whether the rest of a line holds blanks only; most lines hold nothing after the face.
bool onlyBlanks(const char* text, std::size_t length) {
  // strspn counts the leading blanks and tabs, so equality with strlen means nothing else follows;
  // this relies on restOfLine leaving a zero-terminated text.
  return length == 0 || std::strspn(text, " \t") == std::strlen(text);
}

}  // namespace

ParseResult parseOff(Conversion& conversion) {
  TokenReader& reader = conversion.reader;
  char token[kTokenCapacity];
  std::size_t length = reader.nextToken(token, sizeof token);
  // strcasecmp accepts the keyword in any case, such as "OFF" or "off".
  if (strcasecmp(token, "off") != 0) return endWithout(structureError(conversion, "OFF"));

  // Vertex, face and edge counts in that order; a token that is not a number reads as 0, and the
  // edge count is read past without a check.
  std::int64_t counts[3];
  for (std::int64_t& count : counts) {
    length = reader.nextToken(token, sizeof token);
    count = leadingInteger({token, length});
  }
  const std::int64_t vertexCount = counts[0];
  const std::int64_t faceCount = counts[1];
  // Indices are 32-bit, so a larger vertex count cannot be addressed.
  if (vertexCount < 3 || faceCount < 1 || vertexCount > std::numeric_limits<std::int32_t>::max()) {
    return endWithout(structureError(conversion, "nPoints, nFacets"));
  }

  conversion.startProgress();
  VertexStore& vertices = conversion.vertices;
  // All vertices are reserved before any is read, so a count too large for memory fails at once.
  if (!vertices.reserve(static_cast<std::size_t>(vertexCount))) {
    return endWithout(conversion.outOfMemoryMessage());
  }
  for (std::int64_t v = 0; v < vertexCount; ++v) {
    Point3f point;
    for (float& coordinate : point) {
      length = reader.nextToken(token, sizeof token);
      if (length == 0) return endWithout(structureError(conversion, "zu wenig Punkte"));
      coordinate = static_cast<float>(leadingDouble({token, length}));
    }
    if (!vertices.append(point)) return endWithout(conversion.outOfMemoryMessage());
    conversion.advanceProgress();
  }

  // The output is created only after every vertex was read, so failures in the vertex part never
  // create it.
  if (!conversion.createOutput()) return ParseResult{{}, false};

  std::array<std::int32_t, kMaxFaceCorners> corners;
  std::int64_t counted = 0;
  bool complete = false;
  bool damaged = false;
  while ((length = reader.nextToken(token, sizeof token)) > 0) {
    const std::int64_t announced = leadingInteger({token, length});
    // A corner count below 3, including a non-numeric token read as 0, drops the rest of the line
    // and marks the file damaged, but the face is not counted.
    if (announced < 3) {
      reader.restOfLine(token, sizeof token);
      damaged = true;
      continue;
    }
    // More corners than the buffer holds ends the face reading; complete stays false, so the
    // result is an error.
    if (announced > kMaxFaceCorners) break;
    ++counted;
    int valid = 0;
    while (valid < announced && (length = reader.nextToken(token, sizeof token)) > 0) {
      const std::int64_t index = leadingInteger({token, length});
      // Stops at the first index outside the vertices read; the corners before it are kept.
      if (!vertices.contains(index)) break;
      corners[valid++] = static_cast<std::int32_t>(index);
    }
    length = reader.restOfLine(token, sizeof token);
    // Tokens left on the line after the announced indices, or a face cut short, mark the file
    // damaged but do not drop the face.
    if (!onlyBlanks(token, length) || valid < announced) damaged = true;
    // Example: "3 0 1 99" with 10 vertices gives 2 valid corners; the face is emitted with two
    // corners and counted, but it cannot complete the file.
    if (valid < 2) {
      damaged = true;
      continue;
    }
    conversion.emitPolygon(corners.data(), valid);
    // Counting includes damaged faces, so the file is complete when the announced face count is
    // reached on a face with at least three valid corners.
    if (valid >= 3 && counted == faceCount) {
      complete = true;
      break;
    }
  }

  ParseResult result;
  const std::string name = conversion.inputName();
  result.complete = complete;
  // Faces already emitted stay in the output even when the conversion is reported as cancelled.
  if (!complete) {
    result.messages.push_back(errorMessage("Fehler: Strukturfehler (Facettendaten) in Datei:\r\n" +
                                               name + ".\r\nKonvertierung abgebrochen!",
                                           "Konvertierung abgebrochen"));
  } else if (damaged) {
    result.messages.push_back(Message{"Warnung: Strukturfehler (Facettendaten) in Datei:\r\n" +
                                          name +
                                          ".\r\nKonvertierte Datei möglicherweise unbrauchbar!",
                                      "Fehlerhafte Konvertierung", MessageIcon::Exclamation});
  }
  return result;
}

}  // namespace faltrix
