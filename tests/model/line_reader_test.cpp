#include "model/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace faltrix {
namespace {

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
  EXPECT_EQ(readAllLines(content, 6), (std::vector<std::string>{"solid", "sabcd", "vwxyz"}));

  std::FILE* file = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
  StlLineReader reader(file);
  char line[64];
  ASSERT_TRUE(reader.readLine(line, sizeof line));
  EXPECT_EQ(reader.bytesConsumed(), int64_t(content.size()));
  std::fclose(file);
}

}  // namespace
}  // namespace faltrix
