#include "model/stl_reader.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "analysis/corner_table.h"
#include "analysis/raw_corners.h"
#include "analysis/two_thread_sizes.h"
#include "geom/c_locale.h"
#include "geom/facet_normal.h"
#include "model/input_file.h"
#include "model/line_reader.h"

namespace faltrix {

namespace {

constexpr std::size_t kLineCapacity = StlLine::kTextCapacity;
constexpr int64_t kAsciiProgressMinBytes = 6'000'000;
constexpr int32_t kAsciiProgressAtFacet = 300;
constexpr uint32_t kBinaryProgressMinFacets = 30'000;
constexpr int64_t kBinaryHeaderBytes = 84;
constexpr int64_t kBinaryFacetBytes = 50;
constexpr int32_t kBinaryChunksPerFile = 64;
// A first guess of the facet count of an ASCII file, for the size of the corner index.
constexpr int64_t kAsciiFacetBytes = 200;
// Facets of an ASCII file parsed ahead of the numbering of their corners.
constexpr int32_t kWaitingFacets = 4;

// Every distinct corner of a full model finds room among the points.
static_assert(MaxPoints >= 3 * MaxTriangles);

// The header of a binary file: 80 bytes of text and the facet count n, present only when the file
// is exactly 84 + 50 n bytes long with n > 0. Such a file is binary whatever its header says: an
// ASCII file would need its bytes 80 to 83, which are text, to give its length, so hundreds of
// millions of facets.
struct BinaryHeader {
  std::array<unsigned char, 80> text;
  uint32_t facetCount;
};

std::optional<BinaryHeader> binaryHeader(const InputFile& input) {
  if (input.length < kBinaryHeaderBytes + kBinaryFacetBytes ||
      (input.length - kBinaryHeaderBytes) % kBinaryFacetBytes != 0) {
    return std::nullopt;
  }
  unsigned char bytes[kBinaryHeaderBytes];
  // pread leaves the stream where it is.
  if (::pread(fileno(input.file.get()), bytes, sizeof bytes, 0) != kBinaryHeaderBytes) {
    return std::nullopt;
  }
  BinaryHeader header;
  std::memcpy(header.text.data(), bytes, header.text.size());
  header.facetCount = uint32_t(bytes[80]) | uint32_t(bytes[81]) << 8 | uint32_t(bytes[82]) << 16 |
                      uint32_t(bytes[83]) << 24;
  // 64-bit product: in 32 bits a huge count could wrap around to the length of a small file.
  if (input.length - kBinaryHeaderBytes != kBinaryFacetBytes * int64_t(header.facetCount)) {
    return std::nullopt;
  }
  return header;
}

// Number conversion as in the "C" locale, whatever locale the program runs in: exponents allowed,
// a non-numeric token gives 0, trailing garbage is ignored.
// from_chars takes the plain decimal forms, the common case, much faster; anything else (a sign
// "+", hexadecimal, trailing characters, a value out of range) goes to strtod.
double parseNumber(const char* token) {
  double value;
  const char* end = token + std::strcspn(token, " \t");
  const auto [stop, error] = std::from_chars(token, end, value);
  if (error == std::errc() && stop == end) return value;
  return strtodC(token, nullptr);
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

// True when a line beginning with "facet" is still to come.
bool facetFollows(StlLineReader& lines) {
  char line[kLineCapacity];
  while (lines.readLine(line, sizeof line)) {
    if (beginsWithKeyword(line, "facet")) return true;
  }
  return false;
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

// The normal of a facet whose file gave none, from its corners; true (a missing normal) when the
// corners span an area, else the normal is the zero vector.
bool computeMissingNormal(const Point3f& p0, const Point3f& p1, const Point3f& p2,
                          Point3f& normal) {
  return facetNormal(p0, p1, p2, normal);
}

void countMissingNormals(CFaltrixDoc& doc, int32_t missing) {
  doc.missingNormalCount += missing;
  if (missing > 0) doc.geometryRepaired = 1;
}

// Hands the corners to the point merge, or closes the bar of an empty model.
void finishReading(CFaltrixDoc& doc, NumberedCorners corners) {
  if (doc.triangleCount > 0) {
    shareCornerTables(doc, std::move(corners));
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

// A binary file may start with "solid" too. Where its length does not already give it away
// (binaryHeader), the ASCII reader takes the file only when the 80 bytes after the keyword are
// printable up to the first zero byte or line end.
// Reads up to `bytes` bytes at `offset`; fewer only at the end of the file or on an error.
std::size_t readFully(int descriptor, unsigned char* destination, std::size_t bytes,
                      int64_t offset) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(descriptor, destination + done, bytes - done, offset + done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool headerLooksTextual(const unsigned char* block) {
  for (std::size_t i = 5; i <= 84; ++i) {
    const unsigned char byte = block[i];
    if (byte == 0 || byte == 9 || byte == 10 || byte == 12 || byte == 13) return true;
    if (byte < 32 || byte > 126) return false;
  }
  return true;
}

// The ASCII file states no facet count, so the bar estimates the facets from the bytes read: of
// the whole file, or of the last part when two threads read it.
class AsciiProgress {
 public:
  AsciiProgress(CFaltrixDoc& doc, int64_t end, int64_t begin)
      : doc_(doc), end_(end), begin_(begin) {}

  // After `facets` facets of this reader's share of the file, with `consumed` bytes read.
  void afterFacet(int32_t facets, int64_t consumed) {
    if (facets == kAsciiProgressAtFacet && end_ >= kAsciiProgressMinBytes) {
      // A second reading after a failed split starts the bar again.
      if (!doc_.progressBar) doc_.openProgressBar("Schritt 1: ASCII Datei wird gelesen ...");
      if (!doc_.progressBar) return;
      estimate(facets, consumed);
      doc_.reporter->setProgressPosition(doc_.progressPosition);
    } else if (doc_.progressBar && facets == doc_.progressNextAt) {
      const int32_t shown = doc_.progressPosition;
      estimate(facets, consumed);
      if (doc_.progressPosition > shown) {
        doc_.reporter->setProgressPosition(doc_.progressPosition);
      } else {
        doc_.progressPosition = shown;
      }
    }
  }

 private:
  void estimate(int32_t facets, int64_t consumed) {
    const double bytesPerFacetRatio =
        double(end_ - begin_ - 8) / double(std::max<int64_t>(1, consumed - begin_));
    const double step = bytesPerFacetRatio * facets / 100.0;
    // A step below 1 would divide by zero; the bar then simply advances with every facet.
    doc_.progressStep = std::max<int32_t>(1, static_cast<int32_t>(std::min(step, 2e9)));
    doc_.progressPosition = facets / doc_.progressStep;
    doc_.progressNextAt = (doc_.progressPosition + 1) * doc_.progressStep;
  }

  CFaltrixDoc& doc_;
  int64_t end_;
  int64_t begin_;
};

bool isFacetLine(const StlLine& line) {
  return line.kind == StlLine::Kind::Facet ||
         (line.kind == StlLine::Kind::Text && beginsWithKeyword(line.text, "facet"));
}

// The normal of a facet line: of a text line, the tokens after the keyword, where the first is
// skipped and the next three are the normal.
bool parseFacetNormal(const StlLine& line, Point3f& normal) {
  if (line.kind == StlLine::Kind::Facet) {
    normal = line.numbers;
    return normaliseGivenNormal(normal);
  }
  const char* tokens[4];
  if (splitTokens(line.text + 5, tokens, 4) < 4) return false;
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

constexpr std::size_t kPrefetchFacets = 8;
constexpr std::size_t kPrefetchBytes = kPrefetchFacets * kBinaryFacetBytes;

void prefetchCorners(const CornerTable& corners, const unsigned char* record) {
  Point3f p[3];
  std::memcpy(p, record + 12, 36);
  for (const Point3f& point : p) corners.prefetch(point);
}

struct BinaryChunkRead {
  int32_t facets = 0;  // read without a gap from the first
  int32_t missingNormals = 0;
};

// Reads facets first … last − 1 of a binary file into the store, their corners numbered in
// `corners`; `block` has room for one block. After each block, blockRead(facets) is called.
template <typename BlockRead>
BinaryChunkRead readBinaryChunk(CFaltrixDoc& doc, int descriptor, int32_t first, int32_t last,
                                CornerTable& corners, std::vector<unsigned char>& block,
                                BlockRead blockRead) {
  BinaryChunkRead read;
  doc.triangleVertices.commit(first, last);
  doc.triangleNormals.commit(first, last);
  int64_t offset = kBinaryHeaderBytes + kBinaryFacetBytes * int64_t(first);
  for (int32_t facet = first; facet < last;) {
    const std::size_t blockFacets = std::min<std::size_t>(kBinaryBlockFacets, last - facet);
    const std::size_t bytes =
        readFully(descriptor, block.data(), blockFacets * kBinaryFacetBytes, offset);
    const std::size_t facets = bytes / kBinaryFacetBytes;
    for (std::size_t i = 0; i < facets; ++i, ++facet) {
      const unsigned char* record = block.data() + i * kBinaryFacetBytes;
      if (i + kPrefetchFacets < facets) prefetchCorners(corners, record + kPrefetchBytes);
      Point3f normal, p[3];
      std::memcpy(normal.data(), record, 12);
      std::memcpy(p, record + 12, 36);
      doc.triangleVertices[facet] = corners.addFacet(p);
      // A facet left out for a NaN or infinite coordinate counts no missing normal.
      if (!normaliseGivenNormal(normal) && doc.triangleVertices[facet] != kNonFiniteFacet &&
          computeMissingNormal(p[0], p[1], p[2], normal)) {
        ++read.missingNormals;
      }
      doc.triangleNormals[facet] = normal;
    }
    read.facets += static_cast<int32_t>(facets);
    blockRead(static_cast<int32_t>(facets));
    if (facets < blockFacets) break;
    offset += static_cast<int64_t>(bytes);
  }
  return read;
}

// Reads facets 0 … facetCount − 1 of a binary file into the store, in chunks that the threads of
// `corners` take in turn: the thread that also serves the window keeps up however often it is
// held up. The calling thread first calls openProgress(), while the other thread already reads,
// and then shows the progress of both. False when a facet could not be read; the facets read
// without a gap from the first are then doc.triangleCount.
template <typename OpenProgress>
bool readBinaryFacets(CFaltrixDoc& doc, int descriptor, int32_t facetCount,
                      NumberedCorners& corners, OpenProgress openProgress) {
  // Whole blocks, about 64 chunks a file: few enough that the points on the borders between
  // chunks of different threads, which both tables hold, stay few.
  const int32_t blocks = (facetCount + int32_t(kBinaryBlockFacets) - 1) / kBinaryBlockFacets;
  const int32_t chunkFacets =
      (blocks + kBinaryChunksPerFile - 1) / kBinaryChunksPerFile * int32_t(kBinaryBlockFacets);
  const int32_t chunkCount = facetCount == 0 ? 0 : (facetCount - 1) / chunkFacets + 1;
  std::vector<BinaryChunkRead> reads(chunkCount);
  corners.chunks.resize(chunkCount);
  std::atomic<int32_t> nextChunk{0};
  std::atomic<int32_t> facetsRead{0};
  forEachCornerTable(corners.tables.size(), [&](int32_t table, bool showsProgress) {
    if (showsProgress) openProgress();
    std::vector<unsigned char> block(kBinaryBlockFacets * kBinaryFacetBytes);
    for (int32_t c; (c = nextChunk.fetch_add(1, std::memory_order_relaxed)) < chunkCount;) {
      const int32_t first = c * chunkFacets;
      const int32_t last = first + std::min(chunkFacets, facetCount - first);
      corners.chunks[c] = {first, table};
      reads[c] = readBinaryChunk(doc, descriptor, first, last, corners.tables[table], block,
                                 [&](int32_t facets) {
                                   const int32_t done = facetsRead.fetch_add(facets) + facets;
                                   if (showsProgress) doc.advanceProgressTo(done - 1);
                                 });
    }
  });
  doc.advanceProgressTo(facetsRead - 1);
  doc.triangleCount = 0;
  doc.missingNormalCount = 0;
  for (int32_t c = 0; c < chunkCount; ++c) {
    doc.triangleCount += reads[c].facets;
    countMissingNormals(doc, reads[c].missingNormals);
    if (doc.triangleCount < std::min(facetCount, (c + 1) * chunkFacets)) return false;
  }
  return true;
}

// The start of the line after the first line end at or after `offset`; -1 when there is none
// before the end of the file or a zero byte, which ends the text of the first part.
int64_t lineStartAfter(int descriptor, int64_t offset) {
  std::array<unsigned char, 65536> block;
  for (;;) {
    const ssize_t got = ::pread(descriptor, block.data(), block.size(), offset);
    if (got <= 0) return -1;
    const auto* stop = std::find_if(block.data(), block.data() + got,
                                    [](unsigned char c) { return c == '\n' || c == 0; });
    if (stop != block.data() + got) return *stop == 0 ? -1 : offset + (stop - block.data()) + 1;
    offset += got;
  }
}

// One byte range of an ASCII file, parsed on its own thread: from `begin`, a line start, on; a
// facet whose "facet" line starts at `splitAt` or later is left to the next part.
struct AsciiPart {
  CornerTable corners;
  int64_t begin = 0;
  int64_t splitAt = INT64_MAX;
  int64_t facetSearchEnd = INT64_MAX;  // a "facet" line must begin before this
  Corners* vertices = nullptr;         // room for MaxTriangles facets
  Point3f* normals = nullptr;

  int32_t facets = 0;
  int32_t missingNormals = 0;
  int64_t firstFacetLine = INT64_MAX;  // where the first "facet" line starts
  int64_t afterLastFacet = 0;          // the bytes read up to the end of the last facet
  bool stoppedAtSplit = false;
  bool shortRead = false;
  bool capacityReached = false;
  StlLineReader::Stop stop = StlLineReader::Stop::None;
  int64_t stopAt = 0;  // the bytes read when reading stopped
};

// Parses the facets of `part` as one reading of the whole file would; reports progress when
// `progress` is given.
void parseAsciiPart(int descriptor, int64_t fileLength, AsciiPart& part, AsciiProgress* progress) {
  StlLineReader lines(descriptor, part.begin);
  lines.endAt(part.facetSearchEnd);
  part.afterLastFacet = part.begin;
  // The corners of the last facets wait here for their numbers while their index slots are
  // fetched; they are numbered in facet order all the same.
  Point3f waiting[kWaitingFacets][3];
  int32_t numbered = 0;
  const auto numberNext = [&] {
    part.vertices[numbered] = part.corners.addFacet(waiting[numbered % kWaitingFacets]);
    ++numbered;
  };
  StlLine line;
  while (part.facets < MaxTriangles && lines.readNext(line)) {
    if (!isFacetLine(line)) continue;
    if (part.firstFacetLine == INT64_MAX) lines.endAt(INT64_MAX);
    part.firstFacetLine = std::min(part.firstFacetLine, lines.lineStart());
    if (lines.lineStart() >= part.splitAt) {
      part.stoppedAtSplit = true;
      break;
    }
    Point3f normal;
    const bool normalGiven = parseFacetNormal(line, normal);
    // The slot of this facet is free once the facet before in it has its numbers.
    if (part.facets - numbered == kWaitingFacets) numberNext();
    Point3f* p = waiting[part.facets % kWaitingFacets];
    int corner = 0;
    while (corner < 3 && lines.readNext(line)) {
      if (line.kind == StlLine::Kind::Vertex) {
        p[corner++] = line.numbers;
      } else if (line.kind == StlLine::Kind::Text && beginsWithKeyword(line.text, "vertex")) {
        p[corner++] = parseVertex(line.text + 6);
      }
    }
    // An incomplete facet ends the file and leaves nothing behind.
    if (corner < 3) break;

    for (int j = 0; j < 3; ++j) part.corners.prefetch(p[j]);
    if (!normalGiven && !hasNonFiniteCoordinate(p) &&
        computeMissingNormal(p[0], p[1], p[2], normal)) {
      ++part.missingNormals;
    }
    part.normals[part.facets] = normal;
    ++part.facets;
    part.afterLastFacet = lines.bytesConsumed();
    if (progress) progress->afterFacet(part.facets, part.afterLastFacet);
  }
  while (numbered < part.facets) numberNext();
  if (part.stoppedAtSplit) return;
  part.stop = lines.stop();
  part.stopAt = lines.bytesConsumed();
  if (lines.atEnd()) {
    part.shortRead =
        part.stop == StlLineReader::Stop::FileEnd && lines.bytesConsumed() < fileLength;
  } else {
    part.capacityReached = facetFollows(lines);
  }
}

// The facets of an ASCII file after its title, read in one part or, on two threads, in two. The
// second part's facets join the first's only where a single reading would have found them alike;
// otherwise, and beyond the triangle capacity, the file is read again in one part.
class AsciiReading {
 public:
  // `split`: the start of the second part, or −1 for one part.
  AsciiReading(CFaltrixDoc& doc, const InputFile& input, int64_t headerLength, int64_t split)
      : doc_(doc),
        descriptor_(fileno(input.file.get())),
        length_(input.length),
        headerLength_(headerLength),
        split_(split) {}

  // False when the memory for the reading could not be had.
  bool parse() {
    if (split_ < 0) return parseAsOnePart();
    laterVertices_ = FixedArray<Corners>(MaxTriangles);
    laterNormals_ = FixedArray<Point3f>(MaxTriangles);
    parts_.push_back(
        newPart(headerLength_, doc_.triangleVertices.data(), doc_.triangleNormals.data(), split_));
    parts_[0].facetSearchEnd = kAsciiFacetSearchBytes;
    parts_.push_back(newPart(split_, laterVertices_.data(), laterNormals_.data(), INT64_MAX));
    for (const AsciiPart& part : parts_) {
      if (!part.corners || !part.vertices || !part.normals) return false;
    }
    AsciiProgress progress(doc_, length_, split_);
    forEachCornerTable(2, [&](int32_t k, bool showsProgress) {
      parseAsciiPart(descriptor_, length_, parts_[k], showsProgress ? &progress : nullptr);
    });
    // A first part that met no facet beyond the split read the file as a whole would.
    if (!parts_[0].stoppedAtSplit) {
      parts_.pop_back();
      return true;
    }
    // A facet of the first part that reaches past the second part's first "facet" line, or more
    // facets than fit: only a single reading gives the right facets.
    if (parts_[1].firstFacetLine < parts_[0].afterLastFacet ||
        int64_t(parts_[0].facets) + parts_[1].facets > MaxTriangles) {
      return parseAsOnePart();
    }
    return true;
  }

  // Hands the facets to the store and the point merge.
  StlReadResult finish() {
    StlReadResult result;
    result.accepted = true;
    result.shortRead = parts_.back().shortRead;
    result.capacityReached = parts_.back().capacityReached;
    // The zero byte was the last byte read; a single one that ends the file leaves nothing out.
    if (parts_.back().stop == StlLineReader::Stop::ZeroByte && parts_.back().stopAt < length_) {
      result.zeroByteAt = parts_.back().stopAt - 1;
    }
    result.noFacetNearStart = parts_.back().stop == StlLineReader::Stop::Limit;
    if (doc_.progressBar) doc_.reporter->setProgressPosition(100);
    NumberedCorners corners;
    doc_.triangleCount = 0;
    for (AsciiPart& part : parts_) {
      const int32_t first = doc_.triangleCount;
      if (part.vertices != doc_.triangleVertices.data()) {
        std::copy(part.vertices, part.vertices + part.facets, doc_.triangleVertices.data() + first);
        std::copy(part.normals, part.normals + part.facets, doc_.triangleNormals.data() + first);
      }
      doc_.triangleCount += part.facets;
      countMissingNormals(doc_, part.missingNormals);
      corners.chunks.push_back({first, static_cast<int32_t>(corners.tables.size())});
      corners.tables.push_back(std::move(part.corners));
    }
    finishReading(doc_, std::move(corners));
    return result;
  }

 private:
  AsciiPart newPart(int64_t begin, Corners* vertices, Point3f* normals, int64_t splitAt) {
    const int64_t end = splitAt == INT64_MAX ? length_ : splitAt;
    const int32_t expectedFacets =
        static_cast<int32_t>(std::min<int64_t>((end - begin) / kAsciiFacetBytes, MaxTriangles));
    AsciiPart part{CornerTable(MaxTriangles, expectedFacets)};
    part.begin = begin;
    part.splitAt = splitAt;
    part.vertices = vertices;
    part.normals = normals;
    return part;
  }

  bool parseAsOnePart() {
    parts_.clear();
    laterVertices_ = FixedArray<Corners>();
    laterNormals_ = FixedArray<Point3f>();
    parts_.push_back(newPart(headerLength_, doc_.triangleVertices.data(),
                             doc_.triangleNormals.data(), INT64_MAX));
    parts_[0].facetSearchEnd = kAsciiFacetSearchBytes;
    if (!parts_[0].corners) return false;
    AsciiProgress progress(doc_, length_, headerLength_);
    parseAsciiPart(descriptor_, length_, parts_[0], &progress);
    return true;
  }

  CFaltrixDoc& doc_;
  int descriptor_;
  int64_t length_;
  int64_t headerLength_;
  int64_t split_;
  std::vector<AsciiPart> parts_;
  FixedArray<Corners> laterVertices_;
  FixedArray<Point3f> laterNormals_;
};

}  // namespace

namespace {

// Whether the head read by `lines` is that of an ASCII STL file: its first non-empty line, read
// into `title` (`capacity` bytes), begins with "solid", and the bytes after the keyword are text.
bool readAsciiHead(StlLineReader& lines, char* title, std::size_t capacity) {
  lines.endAt(kAsciiFacetSearchBytes);
  do {
    if (!lines.readLine(title, capacity)) return false;
  } while (title[0] == '\0');
  return beginsWithKeyword(title, "solid") && headerLooksTextual(lines.block());
}

}  // namespace

bool isStlFile(const std::string& path) {
  const std::optional<InputFile> input = openRegularFile(path);
  if (!input) return false;
  if (binaryHeader(*input)) return true;
  StlLineReader lines(input->file.get());
  std::array<char, ModelTitleCapacity> title{};
  return readAsciiHead(lines, title.data(), title.size());
}

StlReadResult readAsciiStl(CFaltrixDoc& doc, const std::string& path) {
  const std::optional<InputFile> input = openRegularFile(path);
  if (!input || binaryHeader(*input)) return {};
  doc.missingNormalCount = 0;
  StlLineReader lines(input->file.get());
  char* title = doc.modelTitle.data();
  if (!readAsciiHead(lines, title, doc.modelTitle.size())) return {};
  std::memmove(title, title + 5, std::strlen(title + 5) + 1);
  trimBlanks(title);

  const int64_t headerLength = lines.bytesConsumed();
  doc.asciiFormat = 1;
  doc.triangleCount = 0;
  doc.progressBar = false;
  const int descriptor = fileno(input->file.get());
  const int64_t split = doc.processorCount >= 2 && input->length >= kAsciiTwoThreadMinBytes
                            ? lineStartAfter(descriptor, (headerLength + input->length) / 2)
                            : -1;
  AsciiReading reading(doc, *input, headerLength, split);
  if (!reading.parse()) return {.memoryShort = true};
  return reading.finish();
}

StlReadResult readBinaryStl(CFaltrixDoc& doc, const std::string& path) {
  const std::optional<InputFile> input = openRegularFile(path);
  if (!input) return {};
  const std::optional<BinaryHeader> header = binaryHeader(*input);
  if (!header) return {};
  const uint32_t facetCount = header->facetCount;

  char* title = doc.modelTitle.data();
  std::memset(title, 0, 81);
  for (std::size_t i = 0; i < 80 && header->text[i] >= 32 && header->text[i] <= 126; ++i) {
    title[i] = static_cast<char>(header->text[i]);
  }
  trimBlanks(title);
  doc.asciiFormat = 0;

  StlReadResult result;
  result.accepted = true;
  result.capacityReached = facetCount > uint32_t(MaxTriangles);
  const int32_t wanted = static_cast<int32_t>(std::min<uint32_t>(facetCount, MaxTriangles));
  NumberedCorners corners{cornerTablesForFacets(wanted, doc.processorCount), {}};
  if (corners.tables.empty()) return {.memoryShort = true};
  doc.progressBar = false;
  const auto openProgress = [&] {
    if (facetCount < kBinaryProgressMinFacets) return;
    doc.openProgressBar("Schritt 1: Binäre Datei wird gelesen ...");
    doc.startProgress(wanted);
  };
  const int descriptor = fileno(input->file.get());
  if (!readBinaryFacets(doc, descriptor, wanted, corners, openProgress)) {
    // The file shrank after its length was taken, or a read failed: the model ends at the first
    // facet that could not be read. The tables hold corners of later facets, so one thread reads
    // again up to there.
    result.shortRead = true;
    const int32_t readable = doc.triangleCount;
    corners = {cornerTablesForFacets(readable, 1), {}};
    if (corners.tables.empty()) return {.memoryShort = true};
    readBinaryFacets(doc, descriptor, readable, corners, [] {});
  }
  finishReading(doc, std::move(corners));
  return result;
}

}  // namespace faltrix
