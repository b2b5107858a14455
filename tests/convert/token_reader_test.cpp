/*
 * Tests TokenReader, which opens a file with a set of separators, single-character tokens and
 * comment starters, then hands out tokens, line rests and raw bytes into caller buffers. The tests
 * cover how tokens are cut, how the character sets are truncated or defaulted, and how long tokens
 * and lines are cut. They also cover line counting, and how reaching the end closes the reader
 * until rewind() reopens it at position 0. Finally they cover which files open() refuses.
 */
#include "convert/token_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

// Every token until the end, read with a buffer of `capacity`.
std::vector<std::string> allTokens(TokenReader& reader, std::size_t capacity = 2048) {
  std::vector<std::string> tokens;
  std::vector<char> buffer(capacity);
  while (reader.nextToken(buffer.data(), capacity) > 0) tokens.emplace_back(buffer.data());
  return tokens;
}

// singles are characters that always form a token of their own; comments start a skip to the end
// of the line.
struct TokenCase {
  const char* name;
  std::string content;
  const char* singles;
  const char* comments;
  std::vector<std::string> tokens;
};

TEST(TokenReader, CutsTokensBySeparatorsSinglesAndComments) {
  const TokenCase cases[] = {
      {"separators", " a,b\t\r\nc  ", "", "", {"a", "b", "c"}},
      {"single characters stand alone", "x{y}[]z", "{}[]", "", {"x", "{", "y", "}", "[", "]", "z"}},
      {"comment runs to the line end", "a #b c\nd#e\r\nf", "", "#", {"a", "d", "f"}},
      {"comment at the file end", "a $b c", "", "#!$", {"a"}},
      {"comment ends a token", "ab#c\nd", "", "#", {"ab", "d"}},
      {"token ends at the file end", "last", "", "", {"last"}},
  };
  ScratchFolder folder;
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TokenReader reader;
    // Every case uses the same separators: blank, line feed, carriage return, tab and comma.
    ASSERT_TRUE(reader.open(folder.write("in.txt", c.content), " \n\r\t,", c.singles, c.comments));
    EXPECT_EQ(allTokens(reader), c.tokens);
  }
}

TEST(TokenReader, CutsLongCharacterSetsAndDefaultsToABlank) {
  ScratchFolder folder;
  const std::string path = folder.write("in.txt", "Q1Q\tR 2{S");
  TokenReader reader;
  // The 28th separator '1' and the 28th single character '2' are cut off.
  ASSERT_TRUE(
      reader.open(path, " abcdefghijklmnopqrstuvwxyz1", "ABCDEFGHIJKLMNOPTUVWXYZ#$%{2", ""));
  // Q, R and S are in neither set, and the tab is not among the 27 separators kept, so "Q1Q\tR"
  // stays whole; '{' is the 27th single character and still splits "2{S".
  EXPECT_EQ(allTokens(reader), (std::vector<std::string>{"Q1Q\tR", "2", "{", "S"}));
  // Reopening the same reader starts from the beginning; with no separators given only the blank
  // separates, so the tab and '{' stay inside tokens.
  ASSERT_TRUE(reader.open(path, "", "", ""));
  EXPECT_EQ(allTokens(reader), (std::vector<std::string>{"Q1Q\tR", "2{S"}));
}

TEST(TokenReader, CutsLongTokensAndReadsOnAfterThem) {
  ScratchFolder folder;
  TokenReader reader;
  ASSERT_TRUE(reader.open(folder.write("in.txt", std::string(3000, 'x') + " next"), " ", "", ""));
  char buffer[2048];
  // A 2048-byte buffer holds 2047 characters and the terminator; the other 953 'x' are dropped, so
  // the next call returns "next".
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 2047u);
  EXPECT_EQ(std::string(buffer), std::string(2047, 'x'));
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "next");
}

TEST(TokenReader, RestOfLineConsumesOneLineEnd) {
  ScratchFolder folder;
  TokenReader reader;
  ASSERT_TRUE(reader.open(folder.write("in.txt", "abc def 1\r\nghi\nlong line here\nz"), " \n\r\t,",
                          "", ""));
  char buffer[8];
  reader.nextToken(buffer, sizeof buffer);
  // The rest after "abc" keeps its leading blank and stops at "\r", 6 characters.
  EXPECT_EQ(reader.restOfLine(buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, " def 1");
  // The '\n' after the '\r' is skipped as a separator.
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "ghi");
  // Nothing follows "ghi" on its line, so 0 is returned while its '\n' is consumed, and the next
  // call reads the following line.
  EXPECT_EQ(reader.restOfLine(buffer, sizeof buffer), 0u);
  EXPECT_EQ(reader.restOfLine(buffer, sizeof buffer), 7u);  // cut, the rest of the line dropped
  EXPECT_STREQ(buffer, "long li");
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "z");
}

// The structure messages of the scene readers name the line a token stands on.
TEST(TokenReader, CountsTheLinesOfTokens) {
  ScratchFolder folder;
  TokenReader reader;
  ASSERT_TRUE(
      reader.open(folder.write("in.txt", "a b\r\n# note { }\n\nc{\n  d\n"), " \n\r\t,", "{}", "#"));
  // "# note { }" is a comment, so its braces give no tokens, and "\r\n" counts as a single line
  // end.
  char token[16];
  const std::pair<std::string, std::uint64_t> expected[] = {
      {"a", 1}, {"b", 1}, {"c", 4}, {"{", 4}, {"d", 5}};
  for (const auto& [text, line] : expected) {
    reader.nextToken(token, sizeof token);
    EXPECT_EQ(token, text);
    EXPECT_EQ(reader.line(), line) << text;
  }
  EXPECT_EQ(reader.nextToken(token, sizeof token), 0u);
  EXPECT_EQ(reader.line(), 6u);  // the end of the file, after the last line end
}

TEST(TokenReader, EndOfFileEndsReadingUntilRewind) {
  ScratchFolder folder;
  TokenReader reader;
  ASSERT_TRUE(reader.open(folder.write("in.txt", "ab cd"), " ", "", ""));
  EXPECT_EQ(reader.fileSize(), 5u);
  char buffer[16];
  EXPECT_EQ(allTokens(reader), (std::vector<std::string>{"ab", "cd"}));
  // Reaching the end closes the reader, and every read then returns 0.
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 0u);
  EXPECT_EQ(reader.restOfLine(buffer, sizeof buffer), 0u);
  EXPECT_EQ(reader.readBytes(4, buffer, sizeof buffer), 0u);

  reader.rewind();
  EXPECT_EQ(reader.position(), 0u);
  EXPECT_EQ(reader.nextToken(buffer, sizeof buffer), 2u);
  // The position after "ab" is 2, just past the token; the separator after it is not yet consumed.
  EXPECT_EQ(reader.position(), 2u);
}

TEST(TokenReader, ReadsRawBytesAcrossTheBuffer) {
  ScratchFolder folder;
  std::string content = "head\n";
  // The bytes i % 251 include NUL, blanks and line ends, so the comparisons show readBytes returns
  // them unchanged instead of cutting tokens.
  for (int i = 0; i < 5000; ++i) content += static_cast<char>(i % 251);
  TokenReader reader;
  ASSERT_TRUE(reader.open(folder.write("in.bin", content), " \n\r\t,", "", ""));
  char buffer[4096];
  reader.nextToken(buffer, sizeof buffer);
  // "head" and its '\n' are consumed, leaving the position at byte 5, where the raw bytes begin.
  reader.restOfLine(buffer, sizeof buffer);
  EXPECT_EQ(reader.readBytes(3000, buffer, 2500), 2500u);  // limited by the capacity
  EXPECT_EQ(std::string(buffer, 2500), content.substr(5, 2500));
  // Of the 5005 bytes, 2505 are consumed, so only 2500 remain although 4000 are asked for and the
  // buffer holds 4096.
  EXPECT_EQ(reader.readBytes(4000, buffer, sizeof buffer), 2500u);  // short only at the end
  EXPECT_EQ(std::string(buffer, 2500), content.substr(2505));
}

// A long path is no reason to refuse. (FIFOs: the CLI tests, which can stop a hanging open.)
TEST(TokenReader, RefusesMissingEmptyAndNonRegularFilesButNotLongPaths) {
  ScratchFolder folder;
  TokenReader reader;
  EXPECT_FALSE(reader.open(folder.path("missing.txt"), " ", "", ""));
  EXPECT_FALSE(reader.open(folder.write("empty.txt", ""), " ", "", ""));
  // An empty name gives the scratch folder itself, which is not a regular file.
  EXPECT_FALSE(reader.open(folder.path(""), " ", "", ""));
  const std::string name(250, 'n');
  // Two 250-character names give a path of more than 500 characters below the scratch folder.
  const std::string deep = name + "/" + name;
  std::filesystem::create_directory(folder.path(name));
  EXPECT_TRUE(reader.open(folder.write(deep, "data"), " ", "", ""));
}

}  // namespace
}  // namespace faltrix::test
