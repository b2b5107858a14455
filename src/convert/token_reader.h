// Token reader of the converters: streams a file through a 2048-byte buffer and cuts it into
// tokens by three character sets. All sizes and positions are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace faltrix {

class TokenReader {
 public:
  static constexpr std::size_t kBufferSize = 2048;
  static constexpr std::size_t kMaxPathLength = 255;
  static constexpr std::size_t kMaxSeparators = 27;
  static constexpr std::size_t kMaxSingleCharTokens = 27;
  static constexpr std::size_t kMaxCommentChars = 11;

  TokenReader() = default;
  ~TokenReader() { close(); }
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  // Opens `path` for binary reading. False when the path is longer than 255 characters, the file
  // cannot be opened or it is empty. The character sets are as for setCharacterSets.
  bool open(const std::string& path, std::string_view separators, std::string_view singleCharTokens,
            std::string_view commentChars);

  // Replaces the sets: separators (an empty set means a single blank; at most 27), characters
  // returned alone as one-character tokens (at most 27), and comment characters that skip up to
  // and including the next '\n' (at most 11). Longer sets are cut.
  void setCharacterSets(std::string_view separators, std::string_view singleCharTokens,
                        std::string_view commentChars);

  // Skips separators and comments and copies the next token, zero-terminated, into `buffer`. A
  // single-character token comes alone; any other token runs up to the next separator,
  // single-character token or comment character, which stays for the next call. At most
  // capacity - 1 characters are copied; the rest of a longer token is consumed and dropped.
  // Returns the length copied; 0 at end of file.
  std::size_t nextToken(char* buffer, std::size_t capacity);

  // Copies the characters up to the next '\r' or '\n' (zero-terminated, at most capacity - 1, the
  // rest consumed) and consumes that one line-end character. Returns the number copied.
  std::size_t restOfLine(char* buffer, std::size_t capacity);

  // Copies min(count, capacity) raw bytes; fewer only at end of file.
  std::size_t readBytes(std::size_t count, char* buffer, std::size_t capacity);

  // The next byte without consuming it; -1 at the end of the file.
  int peekByte() { return peek(); }

  // Reading starts again at the first byte, also after the end of file was reached.
  void rewind();

  void close();

  // A read that finds the end of the file ends reading: from then on every read returns 0 until
  // rewind.
  bool isOpen() const { return fd_ >= 0 && !ended_; }

  std::uint64_t fileSize() const { return fileSize_; }
  // Number of bytes consumed so far.
  std::uint64_t position() const { return consumed_; }

 private:
  // The next unconsumed byte, or -1 at end of file (which also ends reading).
  int peek();
  void consume() {
    ++next_;
    ++consumed_;
  }
  bool fill();

  bool isSeparator(char c) const { return separators_.find(c) != std::string::npos; }
  bool isSingle(char c) const { return singles_.find(c) != std::string::npos; }
  bool isComment(char c) const { return comments_.find(c) != std::string::npos; }

  int fd_ = -1;
  bool ended_ = false;
  std::uint64_t fileSize_ = 0;
  std::uint64_t consumed_ = 0;
  char buffer_[kBufferSize];
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::string separators_ = " ";
  std::string singles_;
  std::string comments_;
};

}  // namespace faltrix
