/*
 * Reads an ASCII STL file into a CFaltrixDoc for comparison with the production reader. It takes
 * the title from the first non-empty line, which must begin with "solid". A facet line must then
 * appear within kAsciiFacetSearchBytes; after that, each facet's normal and its next three vertex
 * lines are parsed with parseNumber. Corners are gathered in a CornerTable that is handed to the
 * store at the end. showProgress runs after every facet and sizes the progress bar from the share
 * of body bytes consumed so far. The flags in the returned result record why reading stopped.
 */
#include "model/reference/reference_ascii_reader.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "analysis/corner_table.h"
#include "analysis/raw_corners.h"
#include "geom/c_locale.h"
#include "geom/facet_normal.h"
#include "model/input_file.h"
#include "model/line_reader.h"

namespace faltrix::test {
namespace {

// Longest line read in one piece.
constexpr std::size_t kLineCapacity = 1024;
// The progress bar is considered only for files of at least this many bytes, and only at facet
// kProgressAtFacet.
constexpr int64_t kProgressMinBytes = 6'000'000;
constexpr int32_t kProgressAtFacet = 300;
// Assumed bytes per facet, used only to size the corner table at the start.
constexpr int64_t kFacetBytes = 200;

// from_chars handles the usual token, which ends at a blank or tab. If it fails or stops short, as
// with "+1", which from_chars refuses, or "1.5x", strtodC parses from the token start instead.
double parseNumber(const char* token) {
  double value;
  const char* end = token + std::strcspn(token, " \t");
  const auto [stop, error] = std::from_chars(token, end, value);
  if (error == std::errc() && stop == end) return value;
  return strtodC(token, nullptr);
}

// Tokens are not copied: each pointer points into text and runs to the next blank, tab or
// terminator. At most maxTokens are stored, and any further words are ignored.
int splitTokens(const char* text, const char** tokens, int maxTokens) {
  int count = 0;
  while (*text && count < maxTokens) {
    while (*text == ' ' || *text == '\t') ++text;
    if (!*text) break;
    tokens[count++] = text;
    while (*text && *text != ' ' && *text != '\t') ++text;
  }
  return count;
}

// The comparison ignores case and covers only the keyword's length, so "FACET" matches, and so
// does any longer word that starts with "facet".
bool beginsWithKeyword(const char* line, const char* keyword) {
  return strncasecmp(line, keyword, std::strlen(keyword)) == 0;
}

// The squares are summed in double so that large components cannot overflow. A zero vector is
// refused, so the facet counts as having no given normal. For example, (3, 4, 0) has length 5 and
// becomes (0.6, 0.8, 0).
bool normaliseGivenNormal(Point3f& normal) {
  const double squared =
      double(normal[0]) * normal[0] + double(normal[1]) * normal[1] + double(normal[2]) * normal[2];
  if (squared == 0.0) return false;
  const float length = static_cast<float>(std::sqrt(squared));
  for (float& c : normal) c /= length;
  return true;
}

// Four tokens are needed: the word after "facet" (not checked) and three numbers. With fewer, the
// facet has no given normal.
bool parseFacetNormal(const char* afterKeyword, Point3f& normal) {
  const char* tokens[4];
  if (splitTokens(afterKeyword, tokens, 4) < 4) return false;
  for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(parseNumber(tokens[i + 1]));
  return normaliseGivenNormal(normal);
}

// Missing coordinates stay 0, so "vertex 1 2" gives (1, 2, 0).
Point3f parseVertex(const char* afterKeyword) {
  const char* tokens[3];
  const int count = splitTokens(afterKeyword, tokens, 3);
  Point3f point{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < count; ++i) point[i] = static_cast<float>(parseNumber(tokens[i]));
  return point;
}

// Runs only after the facet limit is reached, to tell whether the file held more facets than were
// stored.
bool facetFollows(StlLineReader& lines) {
  char line[kLineCapacity];
  while (lines.readLine(line, sizeof line)) {
    if (beginsWithKeyword(line, "facet")) return true;
  }
  return false;
}

// Strips only spaces, not tabs, from both ends in place. memmove moves length - start + 1 bytes,
// so the terminator comes along. An all-blank title ends up empty.
void trimBlanks(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = '\0';
  std::size_t start = 0;
  while (text[start] == ' ') ++start;
  std::memmove(text, text + start, length - start + 1);
}

void showProgress(CFaltrixDoc& doc, int64_t length, int64_t begin, int32_t facets,
                  int64_t consumed) {
  const auto estimate = [&] {
    // The ratio of all body bytes to body bytes consumed projects the total facet count, and step
    // is one percent of that. For example, 300 facets read from 60,000 of 6,000,000 body bytes
    // give a ratio of 100, a step of 300, position 1 and the next update at facet 600.
    const double ratio =
        double(length - begin - 8) / double(std::max<int64_t>(1, consumed - begin));
    const double step = ratio * facets / 100.0;
    // The clamp keeps step at least 1 for the divisions below and within int32 range.
    doc.progressStep = std::max<int32_t>(1, static_cast<int32_t>(std::min(step, 2e9)));
    doc.progressPosition = facets / doc.progressStep;
    doc.progressNextAt = (doc.progressPosition + 1) * doc.progressStep;
  };
  // The bar opens only once, at facet 300. If opening fails, progress stays off for the rest of
  // the read.
  if (facets == kProgressAtFacet && length >= kProgressMinBytes) {
    if (!doc.progressBar) doc.openProgressBar("Schritt 1: ASCII Datei wird gelesen ...");
    if (!doc.progressBar) return;
    estimate();
    doc.reporter->setProgressPosition(doc.progressPosition);
  } else if (doc.progressBar && facets == doc.progressNextAt) {
    const int32_t shown = doc.progressPosition;
    estimate();
    // The displayed position only ever moves forward. A re-estimate that would move it back keeps
    // the old value but still moves the next update point.
    if (doc.progressPosition > shown) {
      doc.reporter->setProgressPosition(doc.progressPosition);
    } else {
      doc.progressPosition = shown;
    }
  }
}

}  // namespace

StlReadResult referenceReadAsciiStl(CFaltrixDoc& doc, const std::string& path) {
  const std::optional<InputFile> input = openRegularFile(path);
  if (!input) return {};
  doc.missingNormalCount = 0;
  StlLineReader titleLines(input->file.get());
  // The title must be found within the same byte limit as the first facet. The do-while skips
  // empty lines before it.
  titleLines.endAt(kAsciiFacetSearchBytes);
  char* title = doc.modelTitle.data();
  do {
    if (!titleLines.readLine(title, doc.modelTitle.size())) return {};
  } while (title[0] == '\0');
  if (!beginsWithKeyword(title, "solid")) return {};
  // Drops the five letters of "solid", whatever their case, together with the terminator's tail.
  // After trimming, "solid  part " becomes "part".
  std::memmove(title, title + 5, std::strlen(title + 5) + 1);
  trimBlanks(title);
  // The body starts after the bytes the title reader consumed, and the facet reader opens at that
  // offset on the same descriptor.
  const int64_t headerLength = titleLines.bytesConsumed();
  doc.asciiFormat = 1;
  doc.triangleCount = 0;
  doc.progressBar = false;

  // Initial size: for example, a 2,000,000-byte body at 200 bytes per facet gives 10,000, capped
  // at MaxTriangles.
  CornerTable corners(MaxTriangles,
                      static_cast<int32_t>(std::min<int64_t>(
                          (input->length - headerLength) / kFacetBytes, MaxTriangles)));
  StlLineReader lines(fileno(input->file.get()), headerLength);
  lines.endAt(kAsciiFacetSearchBytes);
  int32_t facets = 0;
  int32_t missing = 0;
  char line[kLineCapacity];
  while (facets < MaxTriangles && lines.readLine(line, sizeof line)) {
    if (!beginsWithKeyword(line, "facet")) continue;
    // Once the first facet is found, the search limit is lifted so that the rest of the file reads
    // unbounded.
    lines.endAt(INT64_MAX);
    Point3f normal;
    const bool normalGiven = parseFacetNormal(line + 5, normal);
    Point3f p[3];
    int corner = 0;
    // Lines that are not vertex lines, such as "outer loop", are skipped. A facet cut off by the
    // end of the file stops reading and is not stored.
    while (corner < 3 && lines.readLine(line, sizeof line)) {
      if (beginsWithKeyword(line, "vertex")) p[corner++] = parseVertex(line + 6);
    }
    if (corner < 3) break;
    // A facet with a NaN or infinite coordinate is left out and counts no missing normal.
    doc.triangleVertices[facets] = corners.addFacet(p);
    if (!normalGiven && !hasNonFiniteCoordinate(p) && facetNormal(p[0], p[1], p[2], normal)) {
      ++missing;
    }
    doc.triangleNormals[facets] = normal;
    ++facets;
    showProgress(doc, input->length, headerLength, facets, lines.bytesConsumed());
  }
  StlReadResult result;
  result.accepted = true;
  // The reader stopped at a NUL byte before the file's length. The NUL is counted in
  // bytesConsumed, hence the -1.
  if (lines.stop() == StlLineReader::Stop::ZeroByte && lines.bytesConsumed() < input->length) {
    result.zeroByteAt = lines.bytesConsumed() - 1;
  }
  result.noFacetNearStart = lines.stop() == StlLineReader::Stop::Limit;
  // At the end of the input, shortRead flags a file end reached before the length found when
  // opening. Otherwise the facet limit stopped the loop, and facetFollows tells whether facets
  // were left out.
  if (lines.atEnd()) {
    result.shortRead =
        lines.stop() == StlLineReader::Stop::FileEnd && lines.bytesConsumed() < input->length;
  } else {
    result.capacityReached = facetFollows(lines);
  }
  if (doc.progressBar) doc.reporter->setProgressPosition(100);
  doc.triangleCount = facets;
  doc.missingNormalCount = missing;
  if (missing > 0) doc.geometryRepaired = 1;
  // Only a non-empty model gets its corner table, as one table and one chunk starting at 0. An
  // empty read closes the progress bar here instead.
  if (facets > 0) {
    NumberedCorners numbered;
    numbered.tables.push_back(std::move(corners));
    numbered.chunks.push_back({0, 0});
    shareCornerTables(doc, std::move(numbered));
  } else {
    doc.closeProgressBar();
  }
  return result;
}

}  // namespace faltrix::test
