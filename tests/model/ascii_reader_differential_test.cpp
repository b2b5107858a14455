// The ASCII reader against the reading of earlier versions (reference/), on generated files full
// of the irregularities real files have.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "analysis/topology.h"
#include "model/reference/reference_ascii_reader.h"
#include "model/stl_reader.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"
#include "support/store_compare.h"

namespace faltrix {
namespace {

class QuirkyAscii {
 public:
  explicit QuirkyAscii(uint64_t seed) : random_(seed) {}

  // "solid" and about `bytes` bytes of facets, every line a little irregular with probability
  // `quirkiness`; more solids, stray lines, long lines and zero bytes among them.
  std::string text(std::size_t bytes, double quirkiness) {
    quirkiness_ = quirkiness;
    std::string out = pick({"solid facet vertex\n", "SOLID  name \r\n", "solid\n", "  solid x\n"});
    while (out.size() < bytes) {
      if (chance(0.02)) out += strayLine();
      out += keyword("facet normal", {"FACET NORMAL", "facetnormal", "facet", "Facet  Normal"});
      out += numbers(3) + lineEnd();
      out += pick({"outer loop", "  outer loop", "OUTER LOOP", "outer loop\r"}) + std::string("\n");
      if (chance(0.02)) out += strayLine();
      const int corners = chance(0.01) ? 2 : chance(0.01) ? 4 : 3;
      for (int k = 0; k < corners; ++k) {
        out += keyword("vertex", {"VERTEX", "Vertex", "vertexes", "vertex1"});
        out += numbers(3) + lineEnd();
      }
      out += pick({"endloop\n", "    endloop\n", "endloop\r\n"});
      out += pick({"endfacet\n", "  endfacet\n", "endfacet\r\n"});
      if (chance(0.005)) out += pick({"endsolid a\nsolid b\n", "endsolid\n"});
    }
    return out + pick({"endsolid name\n", "", "endsolid"});
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  bool quirk() { return chance(quirkiness_); }
  template <std::size_t N>
  const char* pick(const char* const (&options)[N]) {
    return options[random_() % N];
  }

  std::string keyword(const char* plain, std::initializer_list<const char*> odd) {
    std::string indent =
        quirk() ? pick({"\t", ",", "\r", " \t "}) : std::string(random_() % 7, ' ');
    if (!quirk()) return indent + plain;
    return indent + *(odd.begin() + random_() % odd.size());
  }

  std::string separator() {
    return quirk() ? pick({"  ", "\t", ",", " , ", "\t ", "\r", " \r "}) : " ";
  }

  std::string lineEnd() {
    if (!quirk()) return "\n";
    return pick({"\r\n", "  \n", "\t\r\r\n", " ,\n", " 7\n", std::string("\0\n", 2).c_str()});
  }

  // `count` numbers, or one fewer or more when quirky.
  std::string numbers(int count) {
    if (quirk()) count += chance(0.5) ? -1 : 1;
    std::string out;
    for (int i = 0; i < count; ++i) out += separator() + number();
    return out;
  }

  // A coordinate from a small set, so that corners repeat and merge, written in a form a program
  // might choose.
  std::string number() {
    if (quirk()) {
      return pick({"nan",
                   "-inf",
                   "INF",
                   "+1.5",
                   "1e400",
                   "-1e-400",
                   "4e-320",
                   "0x1p3",
                   "1.5x",
                   "1e",
                   "1e+",
                   "-",
                   ".",
                   "abc",
                   "1.",
                   ".5",
                   "000012.50",
                   "1e00000001",
                   "-0",
                   "-0.0e0",
                   "1E+05",
                   "2.5e-0022",
                   "1e23",
                   "1e-23",
                   "9007199254740993",
                   "0.1000000000000000055511151231257827",
                   "16777217"});
    }
    const double value = std::ldexp(double(random_() % 64) - 32, int(random_() % 5) - 2) / 3.0;
    const int digits = int(random_() % 18) + 1;
    char text[64];
    std::snprintf(text, sizeof text, pick({"%.*g", "%.*e", "%.*f", "%.*G"}), digits, value);
    return text;
  }

  std::string strayLine() {
    const std::string longLine(1500 + random_() % 600, 'x');
    return pick({"\n", "   \n", "\r\n", "# comment vertex 1 2 3\n", "solid facet vertex\n",
                 "facet normal 0 0 1\n", "vertex 9 9 9\n", ",vertex 1 2 3\n", "\rvertex 1 2 3\n",
                 "endsolid\n"}) +
           (chance(0.2) ? "vertex " + longLine + " 1 2 3\n" : "") +
           (chance(0.2) ? longLine + "vertex 4 5 6\n" : "");
  }

  std::mt19937_64 random_;
  double quirkiness_ = 0;
};

struct Reading {
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
  StlReadResult result;
};

// Where the reader and the reference disagree about `path`: read results, title, progress bar
// (of one thread: two show the second part's), and the store after the analysis; empty when
// nowhere. Adds the facets read to `facets`.
std::string differences(const std::string& path, int32_t processorCount, int& facets) {
  Reading readings[2];
  for (int i = 0; i < 2; ++i) {
    Reading& r = readings[i];
    r.doc->reporter = &r.reporter;
    r.doc->processorCount = processorCount;
    r.result = i == 0 ? readAsciiStl(*r.doc, path) : test::referenceReadAsciiStl(*r.doc, path);
    if (r.result && r.doc->triangleCount > 0) {
      analyseGeometry(*r.doc);
      labelMeshes(*r.doc);
    }
  }
  const Reading& a = readings[0];
  const Reading& b = readings[1];
  facets += a.doc->triangleCount + a.doc->nonfiniteRemovedOnRead;
  if (a.result.accepted != b.result.accepted || a.result.shortRead != b.result.shortRead ||
      a.result.capacityReached != b.result.capacityReached ||
      a.result.zeroByteAt != b.result.zeroByteAt ||
      a.result.noFacetNearStart != b.result.noFacetNearStart) {
    return "read results";
  }
  if (a.doc->title() != b.doc->title()) return "title";
  if (processorCount == 1 && (a.reporter.positions != b.reporter.positions ||
                              a.reporter.progressTexts != b.reporter.progressTexts ||
                              a.reporter.opened != b.reporter.opened)) {
    return "progress bar";
  }
  return test::storeDifferences(*readings[0].doc, *readings[1].doc);
}

TEST(AsciiReaderDifferential, SameStoreAsTheReferenceOnQuirkyFiles) {
  test::TempDir dir;
  const std::string path = dir.file("quirky.stl");
  QuirkyAscii files(7);
  int facetsRead = 0;
  for (int i = 0; i < 80; ++i) {
    const double quirkiness = (i % 5) * 0.05;
    std::string text = files.text(2000 + i * 40, quirkiness);
    if (i % 3 == 1) text.resize(text.size() - i * 7 % 300);  // truncated anywhere
    test::writeTextFile(path, text);
    SCOPED_TRACE("file " + std::to_string(i));
    ASSERT_EQ(differences(path, 1, facetsRead), "");
  }
  EXPECT_GT(facetsRead, 1000);
}

// Files large enough for two threads, and one for the progress bar.
TEST(AsciiReaderDifferential, SameStoreAsTheReferenceOnLargeFilesWithOneAndTwoThreads) {
  test::TempDir dir;
  const std::string path = dir.file("large.stl");
  QuirkyAscii files(11);
  int facetsRead = 0;
  const std::pair<std::size_t, double> cases[] = {
      {1'200'000, 0.0}, {1'300'000, 0.02}, {1'100'000, 0.2}, {6'500'000, 0.01}};
  for (const auto& [bytes, quirkiness] : cases) {
    std::string text = files.text(bytes, quirkiness);
    // Cut short; then zeros where a line begins, in the half that either thread reads.
    const std::string zeros = "\n" + std::string(5000, '\0');
    const std::pair<const char*, std::string> variants[] = {
        {"whole", text},
        {"truncated", text.substr(0, text.size() - 123)},
        {"zeros in the first half", text.substr(0, bytes / 4) + zeros + text.substr(bytes / 4)},
        {"zeros in the second half", text.substr(0, bytes * 3 / 4) + zeros},
    };
    for (const auto& [variant, content] : variants) {
      // The zeros need no file as large as the one for the progress bar.
      if (bytes > 2'000'000 && std::string_view(variant).starts_with("zeros")) continue;
      test::writeTextFile(path, content);
      SCOPED_TRACE(std::to_string(bytes) + " " + variant);
      for (int32_t threads : {1, 2}) {
        EXPECT_EQ(differences(path, threads, facetsRead), "") << threads;
      }
    }
  }
  EXPECT_GT(facetsRead, 100'000);
}

}  // namespace
}  // namespace faltrix
