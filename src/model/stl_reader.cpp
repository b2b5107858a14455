#include "model/stl_reader.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "analysis/raw_corners.h"
#include "geom/facet_normal.h"
#include "model/line_reader.h"

namespace faltrix {

namespace {

constexpr std::size_t kLineCapacity = 1024;
constexpr int64_t kAsciiProgressMinBytes = 6'000'000;
constexpr int32_t kAsciiProgressAtFacet = 300;
constexpr uint32_t kBinaryProgressMinFacets = 30'000;
constexpr int64_t kBinaryHeaderBytes = 84;
constexpr int64_t kBinaryFacetBytes = 50;
constexpr std::size_t kBinaryBlockFacets = 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForReading(const std::string& path) {
  return File(std::fopen(path.c_str(), "rb"));
}

// Length of the file in bytes, or -1 when it cannot be told.
int64_t fileLength(const std::string& path) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<int64_t>(length);
}

// Number conversion as in the "C" locale, whatever locale the program runs in: exponents allowed,
// a non-numeric token gives 0, trailing garbage is ignored.
double parseNumber(const char* token) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(token, nullptr, cLocale);
}

// Splits `text` at spaces and tabs into at most `maxTokens` token starts; returns how many.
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

bool beginsWithKeyword(const char* line, const char* keyword) {
  const std::size_t length = std::strlen(keyword);
  return strncasecmp(line, keyword, length) == 0;
}

// Scales a normal given by the file to unit length; false when its length is 0 (then it counts
// as missing). A NaN length is not 0.
bool normaliseGivenNormal(Point3f& normal) {
  const double squared =
      double(normal[0]) * normal[0] + double(normal[1]) * normal[1] + double(normal[2]) * normal[2];
  if (squared == 0.0) return false;
  const float length = static_cast<float>(std::sqrt(squared));
  for (float& c : normal) c /= length;
  return true;
}

// The normal of a facet whose file gave none, from its corners; counted as missing when the
// corners span an area, else the zero vector.
Point3f computeMissingNormal(CFaltrixDoc& doc, const Point3f& p0, const Point3f& p1,
                             const Point3f& p2) {
  Point3f normal;
  if (facetNormal(p0, p1, p2, normal)) {
    ++doc.missingNormalCount;
    doc.geometryRepaired = 1;
  }
  return normal;
}

// Hands the raw corners to the point merge, or closes the bar of an empty model.
void finishReading(CFaltrixDoc& doc, const FixedArray<Point3f>& raw, int32_t rawCount) {
  if (rawCount > 0) {
    shareRawCorners(doc, raw.data(), rawCount);
  } else {
    doc.closeProgressBar();
  }
}

void trimBlanks(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = '\0';
  std::size_t start = 0;
  while (text[start] == ' ') ++start;
  std::memmove(text, text + start, length - start + 1);
}

// A binary file may start with "solid" too: the ASCII reader takes the file only when the 80
// bytes after the keyword are printable up to the first zero byte or line end.
bool headerLooksTextual(const std::array<unsigned char, StlLineReader::kBlockSize>& block) {
  for (std::size_t i = 5; i <= 84; ++i) {
    const unsigned char byte = block[i];
    if (byte == 0 || byte == 9 || byte == 10 || byte == 12 || byte == 13) return true;
    if (byte < 32 || byte > 126) return false;
  }
  return true;
}

// The ASCII file states no facet count, so the bar estimates the facets from the bytes read.
class AsciiProgress {
 public:
  AsciiProgress(CFaltrixDoc& doc, int64_t fileLength, int64_t headerLength)
      : doc_(doc), fileLength_(fileLength), headerLength_(headerLength) {}

  void afterFacet(const StlLineReader& lines) {
    const int32_t facets = doc_.triangleCount;
    if (facets == kAsciiProgressAtFacet && fileLength_ >= kAsciiProgressMinBytes) {
      doc_.openProgressBar("Schritt 1: ASCII Datei wird gelesen ...");
      if (!doc_.progressBar) return;
      estimate(lines);
      doc_.reporter->setProgressPosition(doc_.progressPosition);
    } else if (doc_.progressBar && facets == doc_.progressNextAt) {
      const int32_t shown = doc_.progressPosition;
      estimate(lines);
      if (doc_.progressPosition > shown) {
        doc_.reporter->setProgressPosition(doc_.progressPosition);
      } else {
        doc_.progressPosition = shown;
      }
    }
  }

 private:
  void estimate(const StlLineReader& lines) {
    const double bytesPerFacetRatio =
        double(fileLength_ - headerLength_ - 8) /
        double(std::max<int64_t>(1, lines.bytesConsumed() - headerLength_));
    const double step = bytesPerFacetRatio * doc_.triangleCount / 100.0;
    // A step below 1 would divide by zero; the bar then simply advances with every facet.
    doc_.progressStep = std::max<int32_t>(1, static_cast<int32_t>(std::min(step, 2e9)));
    doc_.progressPosition = doc_.triangleCount / doc_.progressStep;
    doc_.progressNextAt = (doc_.progressPosition + 1) * doc_.progressStep;
  }

  CFaltrixDoc& doc_;
  int64_t fileLength_;
  int64_t headerLength_;
};

// Reads the tokens after a "facet" keyword: the first is skipped, the next three are the normal.
bool parseFacetNormal(const char* afterKeyword, Point3f& normal) {
  const char* tokens[4];
  if (splitTokens(afterKeyword, tokens, 4) < 4) return false;
  for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(parseNumber(tokens[i + 1]));
  return normaliseGivenNormal(normal);
}

Point3f parseVertex(const char* afterKeyword) {
  const char* tokens[3];
  const int count = splitTokens(afterKeyword, tokens, 3);
  Point3f point{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < count; ++i) point[i] = static_cast<float>(parseNumber(tokens[i]));
  return point;
}

}  // namespace

bool readAsciiStl(CFaltrixDoc& doc, const std::string& path) {
  const int64_t length = fileLength(path);
  File file = openForReading(path);
  if (!file || length < 0) return false;
  doc.missingNormalCount = 0;
  StlLineReader lines(file.get());

  char* title = doc.modelTitle.data();
  do {
    if (!lines.readLine(title, doc.modelTitle.size())) return false;
  } while (title[0] == '\0');
  if (!beginsWithKeyword(title, "solid")) return false;
  if (!headerLooksTextual(lines.block())) return false;
  std::memmove(title, title + 5, std::strlen(title + 5) + 1);
  trimBlanks(title);

  const int64_t headerLength = lines.bytesConsumed();
  doc.asciiFormat = 1;
  FixedArray<Point3f> raw(MaxPoints);
  if (!raw) return false;
  doc.progressBar = false;
  AsciiProgress progress(doc, length, headerLength);

  int32_t rawCount = 0;
  char line[kLineCapacity];
  auto hasRoom = [&] { return rawCount < MaxPoints && doc.triangleCount < MaxTriangles; };
  while (hasRoom() && lines.readLine(line, sizeof line)) {
    if (!beginsWithKeyword(line, "facet")) continue;
    Point3f normal;
    const bool normalGiven = parseFacetNormal(line + 5, normal);

    const int32_t facet = doc.triangleCount;
    int corner = 0;
    int cornersRead = 0;
    if (!lines.readLine(line, sizeof line)) break;
    while (hasRoom()) {
      if (beginsWithKeyword(line, "vertex")) {
        raw[rawCount] = parseVertex(line + 6);
        doc.triangleVertices[facet][corner] = rawCount;
        ++rawCount;
        ++cornersRead;
        if (corner == 2) break;
        ++corner;
      }
      if (!lines.readLine(line, sizeof line)) break;
    }
    if (cornersRead < 3) break;  // an incomplete facet ends the file

    const Corners& c = doc.triangleVertices[facet];
    doc.triangleNormals[facet] =
        normalGiven ? normal : computeMissingNormal(doc, raw[c[0]], raw[c[1]], raw[c[2]]);
    ++doc.triangleCount;
    progress.afterFacet(lines);
  }

  if (doc.progressBar) doc.reporter->setProgressPosition(100);
  file.reset();
  finishReading(doc, raw, rawCount);
  return true;
}

bool readBinaryStl(CFaltrixDoc& doc, const std::string& path) {
  const int64_t length = fileLength(path);
  if (length < kBinaryHeaderBytes + kBinaryFacetBytes ||
      (length - kBinaryHeaderBytes) % kBinaryFacetBytes != 0) {
    return false;
  }
  File file = openForReading(path);
  if (!file) return false;
  unsigned char header[kBinaryHeaderBytes];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) return false;
  const uint32_t facetCount = uint32_t(header[80]) | uint32_t(header[81]) << 8 |
                              uint32_t(header[82]) << 16 | uint32_t(header[83]) << 24;
  // 64-bit product: in 32 bits a huge count could wrap around to the length of a small file.
  if (length - kBinaryHeaderBytes != kBinaryFacetBytes * int64_t(facetCount)) return false;

  char* title = doc.modelTitle.data();
  std::memset(title, 0, 81);
  for (std::size_t i = 0; i < 80 && header[i] >= 32 && header[i] <= 126; ++i) {
    title[i] = static_cast<char>(header[i]);
  }
  trimBlanks(title);
  doc.asciiFormat = 0;

  FixedArray<Point3f> raw(MaxPoints);
  if (!raw) return false;
  doc.progressBar = false;
  if (facetCount >= kBinaryProgressMinFacets) {
    doc.openProgressBar("Schritt 1: Binäre Datei wird gelesen ...");
    doc.startProgress(static_cast<int32_t>(std::min<uint32_t>(facetCount, INT32_MAX)));
  }

  int32_t rawCount = 0;
  doc.triangleCount = 0;
  doc.missingNormalCount = 0;
  std::vector<unsigned char> block(kBinaryBlockFacets * kBinaryFacetBytes);
  bool full = false;
  while (!full) {
    const std::size_t bytes = std::fread(block.data(), 1, block.size(), file.get());
    const std::size_t facets = bytes / kBinaryFacetBytes;
    for (std::size_t i = 0; i < facets; ++i) {
      if (doc.triangleCount >= MaxTriangles || rawCount > MaxPoints - 3) {
        full = true;
        break;
      }
      const unsigned char* record = block.data() + i * kBinaryFacetBytes;
      const int32_t facet = doc.triangleCount;
      Point3f normal;
      std::memcpy(normal.data(), record, 12);
      for (int corner = 0; corner < 3; ++corner) {
        std::memcpy(raw[rawCount].data(), record + 12 + 12 * corner, 12);
        doc.triangleVertices[facet][corner] = rawCount++;
      }
      if (!normaliseGivenNormal(normal)) {
        const Corners& c = doc.triangleVertices[facet];
        normal = computeMissingNormal(doc, raw[c[0]], raw[c[1]], raw[c[2]]);
      }
      doc.triangleNormals[facet] = normal;
      doc.advanceProgress(facet);
      ++doc.triangleCount;
    }
    if (bytes < block.size()) break;
  }
  file.reset();
  finishReading(doc, raw, rawCount);
  return true;
}

}  // namespace faltrix
