/*
 * Checks StlLineReader over in-memory files opened with fmemopen. readLine copies each kept line
 * into a caller buffer: a line is kept only if it starts with f, s or v after leading separators,
 * and each run of separators is folded into one space. readNext gives the same lines already
 * sorted into text, vertex or facet lines with parsed numbers. The differential helper reads one
 * string through two independent readers, one per call style, and compares them line by line,
 * including byte counts and line starts.
 */
#include "model/line_reader.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace faltrix {
namespace {

// Reads until readLine reports no more, so with a small capacity a long line comes back as several
// entries. The content string must outlive the stream, since fmemopen reads its bytes in place.
std::vector<std::string> readAllLines(const std::string& content, std::size_t capacity = 1024) {
  std::FILE* file = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
  StlLineReader reader(file);
  std::vector<std::string> lines;
  std::vector<char> line(capacity);
  while (reader.readLine(line.data(), capacity)) lines.emplace_back(line.data());
  std::fclose(file);
  return lines;
}

TEST(StlLineReader, KeepsOnlyFSVLinesAndFoldsSeparators) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  // In the second case four input lines give two entries, one of them empty, so the comment and
  // endloop lines are not returned as their text, while VERTEX in capitals still counts as a v
  // line.
  const Case cases[] = {
      {"keywords and folding",
       "solid  a\r\n  facet\tnormal 0,, 0 ,2  \nouter loop\nvertex 1 2 3\n",
       {"solid a", "facet normal 0 0 2", "vertex 1 2 3"}},
      {"other lines dropped", "#comment\nendloop\n\nVERTEX 1\n", {"", "VERTEX 1"}},
      {"last line without end is lost", "solid x\nvertex 1 2 3", {"solid x"}},
      {"zero byte ends a line", std::string("solid a\0b\n", 10), {"solid a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readAllLines(c.content), c.lines) << c.name;
}

TEST(StlLineReader, ReturnsALongLineInPiecesAndCountsEveryByte) {
  // Each piece starts like a new line: separators skipped, dropped unless it begins with f, s, v.
  const std::string content = "solid sabcdvwxyz afghi\n";
  // With capacity 6 each piece holds at most five characters: solid, then sabcd after the space is
  // skipped, then vwxyz; the last piece, afghi, begins with a and is dropped.
  EXPECT_EQ(readAllLines(content, 6), (std::vector<std::string>{"solid", "sabcd", "vwxyz"}));

  std::FILE* file = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
  StlLineReader reader(file);
  char line[64];
  ASSERT_TRUE(reader.readLine(line, sizeof line));
  // One readLine into a 64-byte buffer takes the whole line, so all 23 bytes, newline included,
  // count as consumed.
  EXPECT_EQ(reader.bytesConsumed(), int64_t(content.size()));
  std::fclose(file);
}

// Every line of readNext as readLine gives it: a parsed line as its folded text would parse
// (strtod of the words after "vertex", or of the three after the word after "facet"), with the
// same byte counts. Empty when they agree.
std::string readNextDisagreement(const std::string& content) {
  std::FILE* folded = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
  std::FILE* parsed = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
  StlLineReader reference(folded), reader(parsed);
  // Gives readLine the same line capacity that readNext has for its text, so both readers work
  // with buffers of one size.
  char text[StlLine::kTextCapacity];
  StlLine line;
  std::string problem;
  for (int i = 0; problem.empty(); ++i) {
    const bool more = reference.readLine(text, sizeof text);
    if (reader.readNext(line) != more) problem = "line count";
    if (!more || !problem.empty()) break;
    if (reader.bytesConsumed() != reference.bytesConsumed()) problem = "bytes consumed";
    // Only lines that readLine returns with text are checked for their start.
    if (text[0] != '\0' && reader.lineStart() != reference.lineStart()) problem = "line start";
    if (line.kind == StlLine::Kind::Text) {
      if (text != std::string(line.text)) problem = "text";
      continue;
    }
    const bool vertex = line.kind == StlLine::Kind::Vertex;
    // Skips the keyword, six bytes for vertex and five for facet; for a facet line the next word,
    // such as normal, is read off before the numbers.
    std::istringstream words(text + (vertex ? 6 : 5));
    std::string word;
    if (strncasecmp(text, vertex ? "vertex" : "facet", vertex ? 6 : 5) != 0 ||
        (!vertex && !(words >> word))) {
      problem = "keyword";
    }
    for (float number : line.numbers) {
      // Each parsed number must equal strtod of the matching word narrowed to float, and a missing
      // word counts as a disagreement too.
      if (!(words >> word) || static_cast<float>(std::strtod(word.c_str(), nullptr)) != number) {
        problem = "numbers";
      }
    }
    if (!problem.empty()) problem += " of line " + std::to_string(i) + ": " + text;
  }
  std::fclose(folded);
  std::fclose(parsed);
  return problem;
}

TEST(StlLineReader, ReadNextGivesWhatReadLineGives) {
  const std::string cases[] = {
      "solid a\n  facet normal 0 0 1\n    outer loop\n      vertex 1 2.5 -3e2\n",
      "            vertex 1 2 3\n\t\t\t\t\t\t\t\t\tFACET NORMAL 1 2 3\n",
      " \t !vertex 1 2 3\n  \xba vertex 1 2 3\n   \x21vertex 4 5 6\n",
      "facet normal 1 2 3\r\nvertex 1\r2 3\nvertex\t1,2,,3 ,\r\n",
      "VeRtEx 1 2 3\nvertexx 1 2 3\nvertex 1 2 3 4\nvertex 1 2\nfacet normal 1 2 3 x\n",
      "facetnormal 1 2 3\nfacet  Normal  -0 .5 1.\nvertex1 2 3\nvertex +1 0x10 nan\n",
      std::string("endloop\0vertex 1 2 3\n  \0\nvertex 1 2\0 3\n", 37),
      "outer loop\n\n   \nvertex 1e5 -0 .5\n,vertex 1 2 3\n\rvertex 1 2 3\nvertex 7 8 9",
      "vertex" + std::string(1100, ' ') + "1 2 3\n" + std::string(1100, 'v') + " 1 2 3\n",
      std::string(65530, '#') + "\nvertex 1.5 2.5 3.5\nvertex 12345678.9 0.123456789012 1e-30\n",
  };
  for (const std::string& content : cases) {
    // The first line fills the block, so only the lines after it take the plain-line path.
    EXPECT_EQ(readNextDisagreement("solid t\n" + content), "") << content.substr(0, 80);
  }
}

}  // namespace
}  // namespace faltrix
